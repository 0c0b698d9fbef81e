/*
 * Measures each frame on the steady clock, which clock changes cannot disturb, and formats the
 * collected milliseconds as one line.
 */
#include "FrameStats.h"

#include <cstdio>

// Needs a BeginFrame before it, whose start time it subtracts.
void FrameStats::EndFrame() {
  m_times.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
}

std::string FrameStats::Line(int drawCalls, int instances) const {
  // A longer line would be cut at 159 characters.
  char line[160];
  std::snprintf(line, sizeof(line), "stats: %zu frames, median %.2f ms, p95 %.2f ms, %d draw calls, %d instances",
                m_times.Count(), m_times.Quantile(0.5), m_times.Quantile(0.95), drawCalls, instances);
  return line;
}
