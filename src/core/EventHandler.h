// The callback of the typed event bus: takes the payload, returns nothing.
#pragma once

#include <functional>

namespace Orbitra {

template <class T>
using EventHandler = std::function<void(const T& e)>;

}  // namespace Orbitra
