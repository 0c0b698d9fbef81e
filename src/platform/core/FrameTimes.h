// A bounded summary of frame times for the run's --stats line: a histogram whose bins lie 1%
// apart from 1 us to 100 s, so a run of any length keeps the same few kilobytes and its
// quantiles come within 1% of the exact ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bt {

class FrameTimes {
 public:
  /// One frame's time [ms]; below the first bin it counts in the first, past the last in the last.
  void Add(double milliseconds);
  size_t Count() const { return m_count; }
  /// The frame time at quantile `q` (0 = fastest, 1 = slowest), by nearest rank [ms]; 0 while
  /// no frame was added.
  double Quantile(double q) const;

  /// Lowest time told apart [ms], and the ratio between neighbouring bins.
  static constexpr double kLowest = 0.001;
  static constexpr double kRatio = 1.01;
  /// Bins from kLowest to 100 s: ln(1e8) / ln(1.01), rounded up.
  static constexpr size_t kBins = 1852;

 private:
  std::array<uint64_t, kBins> m_bins{};
  size_t m_count = 0;
};

}  // namespace bt
