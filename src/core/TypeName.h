// The readable name of a type for log lines and debug texts: the class name as written in
// code, without its namespace ("HttpSender", not "Ravelin::HttpSender").
#pragma once

#include <string>
#include <typeinfo>

namespace Orbitra {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace Orbitra
