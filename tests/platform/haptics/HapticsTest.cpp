/*
 * Drives vibration patterns through the haptics service while a recording backend notes each pulse
 * and cancel. Frames of 10 ms serve as the clock, so the expected calls follow from adding up step
 * lengths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/NullHapticsBackend.h"

namespace {

using Call = bt::NullHapticsBackend::Call;

class HapticsService : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<bt::NullHapticsBackend>();
    // The pointer is taken before the move, since the service owns the backend afterwards.
    backend = owned.get();
    engine.Service<bt::Haptics>().UseBackend(std::move(owned));
  }
  bt::Haptics& haptics() { return engine.Service<bt::Haptics>(); }
  bt::Engine engine;
  bt::NullHapticsBackend* backend = nullptr;
};

TEST_F(HapticsService, NewestServiceIsTheSystemVibrator) {
  EXPECT_EQ(bt::Haptics::SystemService(), &haptics());
  {
    // This engine ends with the block, and the system service must then fall back to the older one
    // instead of pointing at a destroyed object.
    bt::Engine other;
    bt::Haptics& second = other.Service<bt::Haptics>();
    EXPECT_EQ(bt::Haptics::SystemService(), &second);
  }
  EXPECT_EQ(bt::Haptics::SystemService(), &haptics());
}

TEST_F(HapticsService, PatternPulsesItsOnStepsAndRepeatsFromTheIndex) {
  // 10 ms frames: off 20, on 30, off 20, repeating from the pulse.
  haptics().Vibrate(std::vector<int64_t>{20, 30, 20}, 1);
  // Pulses start at 20 ms and, after 30 on and 20 off, at 70 ms. The next would come at 120 ms,
  // beyond these 100 ms.
  engine.RunFrames(10, 0.01f);
  EXPECT_EQ(backend->Calls(), (std::vector<Call>{{false, 30}, {false, 30}}));
  EXPECT_TRUE(haptics().PatternRunning());
  haptics().Cancel();
  engine.RunFrames(10, 0.01f);
  // The cancel is still the last call after another 100 ms, so no further pulse was sent.
  EXPECT_EQ(backend->Calls().back(), (Call{true, 0}));
  EXPECT_FALSE(haptics().PatternRunning());
}

TEST_F(HapticsService, PatternWithoutRepeatEnds) {
  // The leading zero is an empty wait, so the pattern pulses at once and is over after 30 ms,
  // within the five frames.
  haptics().Vibrate(std::vector<int64_t>{0, 10, 10, 10}, -1);
  engine.RunFrames(5, 0.01f);
  EXPECT_EQ(backend->Calls(), (std::vector<Call>{{false, 10}, {false, 10}}));
  EXPECT_FALSE(haptics().PatternRunning());
}

TEST_F(HapticsService, PatternOfZeroLengthsDoesNotHang) {
  // Repeating steps that take no time could loop forever inside one frame.
  haptics().Vibrate(std::vector<int64_t>{0, 0}, 0);
  engine.RunFrames(2, 0.01f);
  EXPECT_TRUE(backend->Calls().empty());
}

}  // namespace
