// The haptics service: pulses of a given length and on/off patterns on the device's motor.
// On a desktop the motor is a connected game controller's rumble (OpenDevice); headless runs
// and tests keep the NullHapticsBackend. The newest live service is the process's system
// vibrator (SystemService), as a phone has one vibrator whatever asks for it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/haptics/HapticsBackend.h"

namespace bt {

class Haptics : public EngineService {
 public:
  explicit Haptics(Engine& engine);
  ~Haptics() override;

  /// The system vibrator: the newest live haptics service, or nullptr if there is none.
  static Haptics* SystemService();

  /// Uses SDL's game-controller rumble; on failure keeps the silent backend and logs why.
  bool OpenDevice();
  void UseBackend(std::unique_ptr<HapticsBackend> backend);
  HapticsBackend& Backend() { return *m_backend; }

  /// One pulse [milliseconds: > 0]; ends a running pattern.
  void Vibrate(int64_t milliseconds);
  /// Alternating off and on lengths [ms], starting with off; `repeat` is the index to loop
  /// back to after the last one, or -1 to play the pattern once.
  void Vibrate(const std::vector<int64_t>& pattern, int repeat);
  /// Stops the motor and any pattern.
  void Cancel();
  bool PatternRunning() const { return m_patternIndex >= 0; }

  /// Patterns advance by real time, at the end of every frame.
  void OnFrameEnd() override;

 private:
  void EnterStep(size_t index);
  void Advance(double elapsedMs);

  std::unique_ptr<HapticsBackend> m_backend;
  std::vector<int64_t> m_pattern;
  int m_repeat = -1;
  int m_patternIndex = -1;  // -1: no pattern running
  double m_stepLeftMs = 0.0;
};

}  // namespace bt
