// The run's own frame figures for --stats: the wall time of every engine frame, kept as a
// bounded summary (a run of any length holds the same few kilobytes), and what the renderer
// drew, printed once at exit as one line.
#pragma once

#include <chrono>
#include <string>

#include "platform/core/FrameTimes.h"

class FrameStats {
 public:
  void BeginFrame() { m_start = std::chrono::steady_clock::now(); }
  void EndFrame();
  /// "stats: N frames, median X ms, p95 Y ms, D draw calls, I instances" (the last frame's
  /// drawing; 0 for both without a renderer).
  std::string Line(int drawCalls, int instances) const;

 private:
  std::chrono::steady_clock::time_point m_start;
  bt::FrameTimes m_times;
};
