/*
 * Collects the wall time of each frame and reduces the list to a median and a 95th percentile for
 * one text line.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cstdio>

void FrameStats::EndFrame() {
  m_milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count());
}

std::string FrameStats::Line(int drawCalls, int instances) const {
  std::vector<double> sorted = m_milliseconds;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&sorted](double q) {
    if (sorted.empty()) return 0.0;
    // Rounds to the nearest rank: with 10 frames, p95 gives 0.95 * 9 + 0.5 = 9.05, so index 9.
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5))];
  };
  char line[160];
  std::snprintf(line, sizeof(line), "stats: %zu frames, median %.2f ms, p95 %.2f ms, %d draw calls, %d instances",
                sorted.size(), at(0.5), at(0.95), drawCalls, instances);
  return line;
}
