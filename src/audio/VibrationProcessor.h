// A shared vibration step for UI events: buttons bind Shot to their click.
#pragma once

class VibrationProcessor {
 public:
  static constexpr int kShotMilliseconds = 50;
  /// A 50 ms pulse (when the vibration setting is on).
  void Shot() const;
};
