// Real frame time for window runs, with pacing to a target frame rate when the display's
// vertical sync does not already hold the loop back.
//   bt::FrameClock clock;  while (...) engine.Frame(clock.Tick(engine.TargetFrameRate()));
#pragma once

#include <cstdint>

namespace bt {

class FrameClock {
 public:
  FrameClock();
  /// Waits out the rest of the frame for `targetFps` (<= 0: no wait) and returns the real
  /// seconds since the previous call.
  float Tick(int targetFps);

 private:
  uint64_t m_last;
  double m_frequency;
};

}  // namespace bt
