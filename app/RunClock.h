// The calendar clock of a run whose frames are stepped at a fixed time (headless, --fixed-step,
// screenshots): it starts at the run's start (or at --clock) and moves on by each frame's time,
// so pacing, reset times and calendar days follow the simulated frames, not how fast the build
// happens to run them. A replay fixes the clock itself and needs none of this.
#pragma once

#include <optional>
#include <string>

class RunClock {
 public:
  /// Fixes the game's clock at `start` (UTC "YYYY-MM-DDTHH:MM:SSZ", in UTC time zone), or at
  /// the system's time and zone when empty. False when `start` is malformed.
  static bool Start(const std::string& start);
  /// Moves the clock on by one frame [s].
  static void Advance(float dt);
};

/// Parses "YYYY-MM-DDTHH:MM:SSZ" into ticks of a UTC instant.
std::optional<long long> ParseUtcInstant(const std::string& text);
