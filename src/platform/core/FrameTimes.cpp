/*
 * Counts frame times in logarithmic bins and answers quantiles by walking those counts from the
 * fastest bin up, so single times are not kept.
 */
#include "platform/core/FrameTimes.h"

#include <algorithm>

#include "platform/core/Math.h"

namespace bt {

void FrameTimes::Add(double milliseconds) {
  size_t bin = 0;
  if (milliseconds > kLowest) {
    const double index = Mathf::Log(milliseconds / kLowest) / Mathf::Log(kRatio);
    // 2 ms gives ln(2000) / ln(1.01) = 763.9, so bin 763.
    bin = index >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<size_t>(index);
  }
  ++m_bins[bin];
  ++m_count;
}

double FrameTimes::Quantile(double q) const {
  if (m_count == 0) return 0.0;
  const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(m_count - 1);
  // Rounds to a zero-based rank: four frames at q = 0.5 give 1.5, so 2, the third fastest.
  const auto wanted = static_cast<uint64_t>(rank + 0.5);
  uint64_t seen = 0;
  for (size_t bin = 0; bin < kBins; ++bin) {
    seen += m_bins[bin];
    // The bin's geometric centre: within half a bin (0.5%) of every time it holds.
    if (seen > wanted) return kLowest * Mathf::Pow(kRatio, static_cast<double>(bin) + 0.5);
  }
  return kLowest * Mathf::Pow(kRatio, static_cast<double>(kBins) - 0.5);
}

}  // namespace bt
