// The --stats summary of frame times keeps the same few kilobytes however long a run lasts
// (every frame's time was kept before: 34.7 MB grew to 111.7 MB over 900 rounds), and its
// quantiles stay within 1% of the exact ones.
#include "platform/core/FrameTimes.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(FrameTimes, QuantilesComeWithinOnePercentAndTheSizeIsFixed) {
  static_assert(sizeof(bt::FrameTimes) < 16 * 1024, "a fixed summary, not a list of frames");
  bt::FrameTimes times;
  EXPECT_EQ(times.Quantile(0.5), 0.0) << "no frames yet";
  for (int i = 1; i <= 1000; ++i) times.Add(i * 0.1);  // 0.1 .. 100 ms
  EXPECT_EQ(times.Count(), 1000u);
  struct Case {
    double q, exact;
  };
  for (const Case& c : {Case{0.0, 0.1}, Case{0.5, 50.1}, Case{0.95, 95.0}, Case{1.0, 100.0}})
    EXPECT_NEAR(times.Quantile(c.q), c.exact, c.exact * 0.01) << "quantile " << c.q;

  bt::FrameTimes extremes;
  extremes.Add(0.0);
  extremes.Add(-3.0);
  extremes.Add(1e12);
  EXPECT_EQ(extremes.Count(), 3u);
  EXPECT_LT(extremes.Quantile(0.0), bt::FrameTimes::kLowest * bt::FrameTimes::kRatio) << "in the first bin";
  EXPECT_GE(extremes.Quantile(1.0), 99'000.0) << "in the last bin, near 100 s";
}

}  // namespace
