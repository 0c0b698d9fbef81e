/*
 * Runs line and particle effects in a bare engine and reads their state back without drawing. Line
 * widths and colours are sampled at chosen positions, while particle tests adjust a preset's
 * settings, advance the engine by fixed frames and then count or compare particles. Fixed frame
 * times make the expected numbers computable.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using bt::Color;
using bt::ParticlePreset;
using bt::ParticleSystem;

TEST(LineRendererTest, WidthAndColourBlendFromStartToEnd) {
  bt::Engine engine;
  auto* lr = engine.GetScene().CreateEntity("beam")->AddBehaviour<bt::LineRenderer>();
  lr->SetWidths(0.2f, 1.0f);
  lr->SetColors(Color::Red(), Color::Blue());
  struct Case {
    float t, width, red, blue;
  };
  // Halfway the width is 0.2 + 0.5 * 0.8 = 0.6. Position 2 lies past the end and is held at the
  // end values.
  for (Case c : {Case{0.0f, 0.2f, 1, 0}, Case{0.5f, 0.6f, 0.5f, 0.5f}, Case{1.0f, 1.0f, 0, 1}, Case{2.0f, 1.0f, 0, 1}}) {
    EXPECT_FLOAT_EQ(lr->WidthAt(c.t), c.width) << c.t;
    EXPECT_FLOAT_EQ(lr->ColorAt(c.t).r, c.red) << c.t;
    EXPECT_FLOAT_EQ(lr->ColorAt(c.t).b, c.blue) << c.t;
  }
  // The laser's rule: the start width scaled, the end width made equal to it.
  lr->SetStartWidth(lr->StartWidth() * 3.0f);
  lr->SetEndWidth(lr->StartWidth());
  // Both ends are now 0.2 * 3 = 0.6, so each point between them has that width too.
  EXPECT_FLOAT_EQ(lr->WidthAt(0.7f), 0.6f);
}

class ParticleTest : public testing::Test {
 protected:
  ParticleSystem* Make(ParticlePreset preset) {
    return engine.GetScene().CreateEntity("fx")->AddBehaviour<ParticleSystem>(preset);
  }
  bt::Engine engine;
};

TEST_F(ParticleTest, PlaysOnAwakeEmitsAtItsRateAndRespectsTheCap) {
  ParticleSystem* fx = Make(ParticlePreset::Fire);
  fx->Settings().EmissionRate = 10.0f;
  // Far longer than the test, so no particle dies and the count depends on rate and cap alone.
  fx->Settings().StartLifetime = 100.0f;
  fx->Settings().MaxParticles = 15;
  engine.RunFrames(1, 0.0f);  // OnEnable has run: playing
  EXPECT_TRUE(fx->IsPlaying());
  engine.RunFrames(60, 1.0f / 60.0f);
  // One second at 10 per second, with one particle of leeway for rounding. Two more seconds would
  // make 30, but the cap holds the count at 15.
  EXPECT_NEAR(fx->ParticleCount(), 10, 1);
  engine.RunFrames(120, 1.0f / 60.0f);
  EXPECT_EQ(fx->ParticleCount(), 15);
}

TEST_F(ParticleTest, OneShotBurstStopsAfterItsDurationAndDiesOut) {
  ParticleSystem* dust = Make(ParticlePreset::Dust);
  dust->Settings().Looping = false;
  dust->Settings().Duration = 0.5f;
  engine.RunFrames(1, 1.0f / 60.0f);
  EXPECT_GE(dust->ParticleCount(), dust->Settings().Burst);
  // One second is well past the 0.5 second duration; the three seconds after it let the remaining
  // particles run out.
  engine.RunFrames(60, 1.0f / 60.0f);
  EXPECT_FALSE(dust->IsPlaying());
  engine.RunFrames(180, 1.0f / 60.0f);
  EXPECT_EQ(dust->ParticleCount(), 0);
  EXPECT_FALSE(dust->IsAlive());
}

TEST_F(ParticleTest, FreezesWhenTheGameIsPausedAndFadesOverLife) {
  ParticleSystem* sparks = Make(ParticlePreset::Sparks);
  engine.RunFrames(30, 1.0f / 60.0f);
  ASSERT_GT(sparks->ParticleCount(), 0);
  // A copy, so it keeps the old position whatever the next frames do to the live particle.
  bt::Particle before = sparks->Particles()[0];
  engine.GetTime().SetTimeScale(0.0f);
  engine.RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(sparks->Particles()[0].position, before.position);
  EXPECT_LT(sparks->ColorOf(before).a, before.color.a);  // already part way through its life
}

TEST_F(ParticleTest, SameSettingsGiveTheSameParticlesAndLeaveTheGameRandomAlone) {
  ParticleSystem* a = Make(ParticlePreset::Sparks);
  ParticleSystem* b = Make(ParticlePreset::Sparks);
  // The engine's generator is expected to start from the same seed. Its first number matches this
  // one only if the particles drew nothing from it.
  bt::Random untouched(1);
  engine.RunFrames(20, 1.0f / 60.0f);
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (int i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].velocity, b->Particles()[i].velocity);
  EXPECT_EQ(engine.GetRandom().NextU64(), untouched.NextU64());
}

TEST_F(ParticleTest, FireColourIsTheStartColourOfNewParticles) {
  ParticleSystem* fire = Make(ParticlePreset::Fire);
  fire->SetStartColor(Color(0.2f, 0.4f, 0.6f, 0.4f));
  // Removes any particles that already carry the preset's colour; those emitted from here on take
  // the new one.
  fire->Clear();
  engine.RunFrames(10, 1.0f / 60.0f);
  ASSERT_GT(fire->ParticleCount(), 0);
  EXPECT_EQ(fire->GetStartColor(), Color(0.2f, 0.4f, 0.6f, 0.4f));
  EXPECT_EQ(fire->Particles().back().color, Color(0.2f, 0.4f, 0.6f, 0.4f));
}

}  // namespace
