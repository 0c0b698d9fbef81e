// Vibration pulses on the device's vibrator (the platform's system haptics service). Only
// Vibrate(milliseconds) honours the player's vibration switch; the other operations reach the
// vibrator whatever the switch says.
#pragma once

#include <cstdint>
#include <vector>

class Vibration {
 public:
  /// A pulse of `milliseconds`, when the vibration setting is on.
  static void Vibrate(int64_t milliseconds);
  /// A pulse of the default length.
  static void Vibrate();
  /// Alternating off and on lengths [ms]; `repeat` is the index to loop from, -1 for once.
  static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  static void Cancel();
  static bool HasVibrator() { return true; }

  static constexpr int64_t kDefaultMilliseconds = 400;
};
