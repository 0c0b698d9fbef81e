// How often a local notification repeats, and the interval each period stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Ravelin::Utils {

enum class NotificationRepeatPeriod : int32_t {
  None = 0,
  Year = 4,
  Month = 8,
  Day = 16,
  Hour = 32,
  Minute = 64,
  Second = 128,
  Week = 256,
  Quarter = 2048,
};

/// The period of a name ("Day", ...); nothing for an unknown name.
std::optional<NotificationRepeatPeriod> NotificationRepeatPeriodFromName(const std::string& name);

}  // namespace Ravelin::Utils
