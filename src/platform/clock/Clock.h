// The device's local clock and time zone. Tests fix the clock (and the UTC offset) so that
// anything computed from "now" is reproducible; the game reads it only for calendar matters
// (reset times, pacing of advertisements), never for gameplay.
#pragma once

#include <optional>

#include "platform/clock/DateTime.h"

namespace bt {

class Clock {
 public:
  /// The local time now.
  static DateTime Now();
  static DateTime UtcNow();

  /// Fixes the clock at the given instant (any kind) until UseSystemClock().
  static void SetNow(const DateTime& when);
  /// Moves a fixed clock on [s]; does nothing on the system clock.
  static void Advance(double seconds);
  static void UseSystemClock();

  /// Fixes the local UTC offset [s]; nothing goes back to the system time zone.
  static void SetUtcOffset(std::optional<int> seconds);
  /// Offset of local time from UTC [s] at a UTC instant, and at a local wall-clock time.
  static int UtcOffsetAtUtc(int64_t utcTicks);
  static int UtcOffsetAtLocal(int64_t localTicks);
};

}  // namespace bt
