#include "platform/window/FrameClock.h"

#include <SDL.h>

namespace bt {

FrameClock::FrameClock()
    : m_last(SDL_GetPerformanceCounter()), m_frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

float FrameClock::Tick(int targetFps) {
  uint64_t now = SDL_GetPerformanceCounter();
  if (targetFps > 0) {
    const double frame = 1.0 / targetFps;
    double elapsed = (now - m_last) / m_frequency;
    if (elapsed < frame) {
      // Sleep most of the rest, then spin the last millisecond for an even pace.
      double rest = frame - elapsed;
      if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000.0));
      while ((SDL_GetPerformanceCounter() - m_last) / m_frequency < frame) {
      }
      now = SDL_GetPerformanceCounter();
    }
  }
  float dt = static_cast<float>((now - m_last) / m_frequency);
  m_last = now;
  return dt;
}

}  // namespace bt
