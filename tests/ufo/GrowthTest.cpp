/*
 * Feeds points to a saucer's growth component and checks what follows: mass, score and progress
 * change at once, while size, flight height and camera scale blend over the next second. The
 * fixture runs one frame before it fetches the component, then records the masses announced by the
 * hub's grow event. The later tests follow the score pop-up through its life of about a second,
 * its reuse for the next score and its limit near the top of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UfoWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/input/Input.h"
#include "ufo/CollectAnoncer.h"

namespace {

using ufotest::UfoWorld;

struct GrowthFixture : ::testing::Test {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 1, {0, 30, 0});
  Player_ColliderManager* cm = nullptr;
  std::vector<int> grows;
  void SetUp() override {
    w.Run(1);
    cm = UfoWorld::Growth(player);
    w.hub->OnPlayerGrowAction.Subscribe(this, [this](int mass) { grows.push_back(mass); });
  }
};

// The first level takes 10 points. Two growths of 6 give a score of 12 and one level, and the 2
// points beyond the threshold do not carry over into the new level's progress.
TEST_F(GrowthFixture, SurplusPointsAreDroppedAtALevelUp) {
  cm->Grow(6.0f);
  cm->Grow(6.0f);
  EXPECT_EQ(cm->Mass, 2);
  EXPECT_EQ(cm->GrowProgress(), 0.0f);
  EXPECT_EQ(cm->Score(), 12);
  EXPECT_EQ(player->GetBehaviour<AbductedItem>()->Mass(), 2);
  // Exactly one event, carrying the new mass rather than the points.
  EXPECT_EQ(grows, (std::vector<int>{2}));
}

TEST_F(GrowthFixture, AtMassMaxScoreRisesWithoutGrowing) {
  // Mass is written directly to reach the cap without the events and bursts of real level-ups; 25
  // points would otherwise be enough for a level.
  cm->Mass = cm->MassMax;
  cm->Grow(25.0f);
  EXPECT_EQ(cm->Mass, cm->MassMax);
  EXPECT_EQ(cm->Score(), 25);
  EXPECT_TRUE(grows.empty());
  EXPECT_FALSE(cm->LevelUpBurst->IsAlive()) << "no burst without a level";
}

// Each level the player's saucer gains throws a burst of sparks round it; a bot's has none.
TEST_F(GrowthFixture, LevelGainedBurstsAroundThePlayersSaucer) {
  ASSERT_TRUE(cm->LevelUpBurst);
  EXPECT_FALSE(cm->LevelUpBurst->IsAlive());
  cm->Grow(10.0f);
  w.Run(1);
  EXPECT_GT(cm->LevelUpBurst->ParticleCount(), 20);
  w.RunSeconds(1.0f);
  EXPECT_FALSE(cm->LevelUpBurst->IsAlive()) << "a burst, not a stream";
  EXPECT_FALSE(UfoWorld::Growth(w.Saucer(false, 2, {20, 30, 0}))->LevelUpBurst);
}

// The extra is added once per call and counts for both totals: 1 + 2 = 3 in the score and in the
// progress.
TEST_F(GrowthFixture, AddingScoreJoinsEveryGrowth) {
  cm->AddingScore = 2;
  cm->Grow(1.0f);
  EXPECT_EQ(cm->Score(), 3);
  EXPECT_EQ(cm->GrowProgress(), 3.0f);
}

TEST_F(GrowthFixture, GrowthWhileDisabledChangesNothing) {
  cm->SetEnabled(false);
  cm->Grow(50.0f);
  EXPECT_EQ(cm->Score(), 0);
  EXPECT_EQ(cm->GrowProgress(), 0.0f);
  EXPECT_EQ(cm->Mass, 1);
}

// The overload with a flag adds the booster's levels when true and takes the same number away when
// false: 3 + 2 = 5, then 5 - 2 = 3. The item keeps mass 3 throughout, so the boost changes the
// saucer's size but not its own weight as an item.
TEST_F(GrowthFixture, SizeBoosterRaisesMassButNotTheItemsMass) {
  cm->Mass = 3;
  // Both masses are set to 3 by hand, so that only the booster can make them differ.
  player->GetBehaviour<AbductedItem>()->SetMass(3);
  cm->Grow(true, 2);
  EXPECT_EQ(cm->Mass, 5);
  EXPECT_EQ(player->GetBehaviour<AbductedItem>()->Mass(), 3);
  // Longer than the one second blend, so the scale can be compared with the table's entry for mass
  // 5.
  w.RunSeconds(1.2f);
  EXPECT_FLOAT_EQ(player->LocalScale().x, w.db->SizeChange[5]) << "the saucer takes the boosted size";
  cm->Grow(false, 2);
  EXPECT_EQ(cm->Mass, 3);
}

// The database tables are indexed by mass. Halfway through, the scale must lie strictly between
// entries 1 and 2, which rules out both a jump and a late start; at 1.2 s the blend is over.
TEST_F(GrowthFixture, LevelUpBlendsSizeHeightAndCameraOverOneSecond) {
  cm->Grow(10.0f);
  w.RunSeconds(0.5f);
  float half = player->LocalScale().x;
  EXPECT_GT(half, w.db->SizeChange[1]);
  EXPECT_LT(half, w.db->SizeChange[2]);
  w.RunSeconds(0.7f);
  EXPECT_NEAR(player->LocalScale().x, w.db->SizeChange[2], 0.05f);
  EXPECT_NEAR(UfoWorld::Move(player)->FlyHight(), w.db->HightChange[2], 0.3f);
  EXPECT_NEAR(w.rig->GetEntity().LocalScale().x, w.db->CameraScale[2], 0.05f);
}

TEST_F(GrowthFixture, PointsWithinHalfASecondShareTheNextPopUp) {
  auto popUps = [&] {
    std::vector<int> scores;
    for (auto* a : w.engine.GetScene().FindObjectsOfType<CollectAnoncer>()) scores.push_back(a->Score);
    return scores;
  };
  cm->Grow(1.0f);
  EXPECT_EQ(popUps(), (std::vector<int>{1}));
  w.RunSeconds(0.2f);
  cm->Grow(1.0f);
  EXPECT_EQ(popUps(), (std::vector<int>{1})) << "none at 0.2 s";
  w.RunSeconds(1.0f);
  cm->Grow(1.0f);
  // The point scored at 0.2 s was held back without a pop-up of its own; the growth at 1.2 s shows
  // it together with its own point, 1 + 1 = 2.
  EXPECT_EQ(popUps(), (std::vector<int>{2})) << "the first has gone; the next shows both points";
}

// A pop-up punches in (past its size, then settling), rises, and fades out at the end.
TEST_F(GrowthFixture, PopUpPunchesInRisesAndFadesOutThenGoes) {
  cm->Grow(4.0f);
  auto all = w.engine.GetScene().FindObjectsOfType<CollectAnoncer>();
  ASSERT_EQ(all.size(), 1u);
  bt::Ref<CollectAnoncer> popUp = all.front();
  w.Run(1);
  EXPECT_EQ(popUp->Text(), "+4");
  EXPECT_EQ(popUp->CurrentColor().a, 1.0f) << "shown at once";
  // Taken after one frame, as the base for the rise measured at about 0.64 s.
  const float y0 = popUp->ScreenPosition().y;
  float peak = 0.0f;
  for (int i = 0; i < 16; ++i) {  // 0.32 s
    w.Run(1);
    peak = std::max(peak, popUp->CurrentScale());
  }
  EXPECT_GT(peak, 1.2f) << "overshoots its size";
  EXPECT_EQ(popUp->CurrentScale(), 1.0f) << "settled after 0.3 s";
  w.RunSeconds(0.3f);
  EXPECT_GT(popUp->ScreenPosition().y, y0);
  EXPECT_EQ(popUp->CurrentColor().a, 1.0f);
  w.RunSeconds(0.3f);
  EXPECT_LT(popUp->CurrentColor().a, 0.8f) << "fading out at the end of its rise";
  w.RunSeconds(0.3f);
  // Either a destroyed pop-up or an inactive one counts as gone.
  EXPECT_FALSE(popUp && popUp->GetEntity().ActiveInHierarchy()) << "gone from the screen";
}

// Pop-ups are kept: a score after one has gone shows in it again, from the start of its rise,
// so that the round makes no new pop-up per lift. The round's end takes a showing one away.
TEST_F(GrowthFixture, GonePopUpShowsTheNextScoreAndTheRoundEndTakesItAway) {
  cm->Grow(4.0f);
  bt::Ref<CollectAnoncer> popUp = w.engine.GetScene().FindObjectsOfType<CollectAnoncer>().front();
  // Counted with the first pop-up already present, so any further one would raise the number.
  const size_t entities = w.engine.GetScene().EntityCount();
  for (int score = 6; score <= 10; score += 2) {
    w.RunSeconds(1.2f);
    ASSERT_TRUE(popUp);
    EXPECT_FALSE(popUp->GetEntity().ActiveInHierarchy());
    cm->Grow(2.0f);
    ASSERT_TRUE(popUp->GetEntity().ActiveInHierarchy()) << "shown again at " << score;
    EXPECT_EQ(popUp->Text(), "+2");
    // No frame has run since the growth, so a scale below 1 shows that the animation was rewound
    // and not left at its settled size.
    EXPECT_LT(popUp->CurrentScale(), 1.0f) << "punching in again from the start of its rise";
  }
  EXPECT_EQ(w.engine.GetScene().EntityCount(), entities) << "no new pop-up was made";
  w.hub->OnEndGameAction.Raise();
  // Checked without running a frame: the event itself hides the pop-up.
  EXPECT_FALSE(popUp->GetEntity().ActiveInHierarchy());
}

TEST_F(GrowthFixture, PopUpNearTheTopEndsItsRiseBelowTheClockStrip) {
  cm->Grow(4.0f);
  bt::Ref<CollectAnoncer> popUp = w.engine.GetScene().FindObjectsOfType<CollectAnoncer>().front();
  const float height = static_cast<float>(w.engine.Service<bt::Input>().ScreenHeight());
  // Five pixels below the top edge, a free rise would leave the screen.
  popUp->SetScreenPosition({100.0f, height - 5.0f, 0.0f});
  float highest = 0.0f;
  for (int i = 0; i < 60 && popUp; ++i) {
    w.Run(1);
    if (popUp) highest = std::max(highest, popUp->ScreenPosition().y);
  }
  // Makes sure that at least one position was sampled, since the limit below would also hold for
  // the initial zero.
  EXPECT_GT(highest, 0.0f);
  // Summed frame times pass the second a step late: allow that step's rise.
  const float step = CollectAnoncer().FlySpeed * height * UfoWorld::kFrame;
  EXPECT_LE(highest, (1.0f - CollectAnoncer::kHudTopShare) * height + 1.5f * step);
}

}  // namespace
