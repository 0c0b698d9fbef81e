/*
 * Compares where a body is with where it is drawn while physics and frames run at different rates.
 * A mover shifts the body in physics ticks, and two otherwise equal flights, one with
 * interpolation and one without, show that drawing changes neither poses nor ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderInterpolation.h"

namespace {

// Moves its body one unit along x in every physics tick, as the saucer's flight does.
struct StepMover : bt::Behaviour {
  std::vector<float> seenInTicks;
  StepMover() { RequestTicks(bt::kTickFixedUpdate); }
  void FixedUpdate() override {
    // Recorded before the move, so tick number i should see exactly x = i.
    seenInTicks.push_back(GetEntity().Position().x);
    GetEntity().Translate({1, 0, 0});
  }
};

struct Flight {
  explicit Flight(bool drawn) {
    engine.Service<bt::RenderInterpolation>().SetEnabled(drawn);
    e->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
  }
  /// Per frame at 60 Hz: the exact x and the x it is drawn at.
  std::vector<std::pair<float, float>> Frames(int count) {
    std::vector<std::pair<float, float>> out;
    auto& interpolation = engine.Service<bt::RenderInterpolation>();
    for (int i = 0; i < count; ++i) {
      engine.Frame(1.0f / 60.0f);
      // The correction is applied to the exact position to get the drawn one; the entity itself is
      // only read.
      out.emplace_back(e->Position().x, interpolation.DrawCorrection(*e).MultiplyPoint3x4(e->Position()).x);
    }
    return out;
  }
  // Declared ahead of e and mover, whose initializers use it. All three are ready before the
  // constructor body runs.
  bt::Engine engine;
  bt::Entity* e = engine.GetScene().CreateEntity("saucer");
  StepMover* mover = e->AddBehaviour<StepMover>();
};

TEST(RenderInterpolation, BodiesAreDrawnMovingEveryFrameWhileTheirPosesStayExact) {
  Flight drawn(true), headless(false);
  auto frames = drawn.Frames(30);
  auto plain = headless.Frames(30);
  int stillExact = 0;
  // Starts at 1 because each frame is compared with the one before.
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GT(frames[i].second, frames[i - 1].second) << "frame " << i << " is drawn standing still";
    stillExact += frames[i].first == frames[i - 1].first;
    EXPECT_EQ(frames[i].first, plain[i].first) << "drawing changed the simulation in frame " << i;
    EXPECT_EQ(plain[i].second, plain[i].first) << "disabled: drawn where it is";
  }
  EXPECT_GE(stillExact, 1) << "at 60 Hz one frame in six has no physics step";
  for (size_t i = 0; i < drawn.mover->seenInTicks.size(); ++i)
    EXPECT_FLOAT_EQ(drawn.mover->seenInTicks[i], static_cast<float>(i)) << "tick " << i << " saw a blended pose";
}

TEST(RenderInterpolation, AMoveMadeByFrameLogicIsDrawnWhereItIs) {
  Flight drawn(true);
  drawn.Frames(5);
  drawn.e->SetPosition({100, 0, 0});  // a respawn
  auto after = drawn.Frames(2);
  // Blending from the old place, only a few units from the start, would draw the body short of
  // 100. The next check keeps it from being drawn ahead of its exact position.
  EXPECT_GE(after[1].second, 100.0f);
  EXPECT_LE(after[1].second, after[1].first);
}

}  // namespace
