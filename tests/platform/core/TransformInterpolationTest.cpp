/*
 * Compares the positions an entity shows after each frame with those its physics ticks see. Frames
 * last 1/60 s and the mover steps one unit per tick, so the shown positions can repeat unless they
 * are blended. The tests switch blending on or leave it off, then check that ticks and outside
 * moves are unaffected by it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TransformInterpolation.h"

namespace {

// Moves its entity one unit along x in every physics tick, as the saucer's flight does.
struct StepMover : bt::Behaviour {
  std::vector<float> seenInTicks;
  StepMover() { RequestTicks(bt::kTickFixedUpdate); }
  void FixedUpdate() override {
    seenInTicks.push_back(GetEntity().Position().x);
    GetEntity().Translate({1, 0, 0});
  }
};

struct InterpolationFixture : ::testing::Test {
  bt::Engine engine;
  // The initialisers run in declaration order: the entity needs the engine, and the mover needs
  // the entity.
  bt::Entity* e = engine.GetScene().CreateEntity("saucer");
  StepMover* mover = e->AddBehaviour<StepMover>();
  std::vector<float> Shown(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1.0f / 60.0f);
      xs.push_back(e->Position().x);
    }
    return xs;
  }
};

TEST_F(InterpolationFixture, WithoutItOneFrameInSixStandsStill) {
  engine.Service<bt::TransformInterpolation>().Track(e);
  auto xs = Shown(12);
  int still = 0;
  for (size_t i = 1; i < xs.size(); ++i) still += xs[i] == xs[i - 1];
  EXPECT_GE(still, 1) << "disabled: the entity shows its physics pose";
}

TEST_F(InterpolationFixture, EveryFrameMovesAndTicksSeeExactPoses) {
  auto& interpolation = engine.Service<bt::TransformInterpolation>();
  interpolation.SetEnabled(true);
  interpolation.Track(e);
  auto xs = Shown(30);
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i;
  // Before tick i there have been i moves of one unit, so it must read exactly i. A blended pose
  // left in place would show here as a fraction, and the next move would build on it.
  for (size_t i = 0; i < mover->seenInTicks.size(); ++i)
    EXPECT_FLOAT_EQ(mover->seenInTicks[i], static_cast<float>(i)) << "tick " << i << " saw a blended pose";
}

TEST_F(InterpolationFixture, AMoveMadeDuringTheFrameIsKept) {
  auto& interpolation = engine.Service<bt::TransformInterpolation>();
  interpolation.SetEnabled(true);
  interpolation.Track(e);
  Shown(5);
  e->SetPosition({100, 0, 0});  // a respawn
  Shown(1);
  // A tick in this frame may add a unit or so to 100, hence the range. Restoring the pose saved
  // before the move would give a single-digit x.
  EXPECT_GE(e->Position().x, 100.0f);
  EXPECT_LE(e->Position().x, 102.0f);
}

}  // namespace
