/*
 * Arms saucers with the laser effect and checks when buildings go, who is credited and how the
 * beam looks. Arm() adds the effect and returns the time its first frame ran, ShotTimes() then
 * steps frame by frame and notes when each building starts to be destroyed, measured from that
 * time. The tuning gives a first shot after 0.1 seconds and another each 0.5 seconds, so turns
 * fall at 0.1, 0.6 and 1.1. Buildings have to be in range when their turn comes, not merely when
 * they were recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "boosters/BoosterWorld.h"
#include "boosters/DestroyBonus.h"
#include "boosters/DestroyBonusCollider.h"
#include "boosters/Laser.h"
#include "boosters/TimedBonus.h"
#include "platform/render/LineRenderer.h"

namespace {

using boostertest::BoosterWorld;

struct LaserFixture : ::testing::Test {
  BoosterWorld w;
  int missions = 0;
  void SetUp() override {
    // Counts laser mission progress, so a test can tell the player's shots from a bot's.
    w.hub->OnMissionProgressAction.Subscribe(this, [this](MissionType t, int) {
      if (t == MissionType::laser_destroy) ++missions;
    });
  }
  static DestroyBonusCollider* Range(bt::Entity* saucer) {
    return saucer->GetBehaviourInChildren<DestroyBonusCollider>(true);
  }
  /// Arms `saucer` as a pick-up does and returns the time it was armed at.
  float Arm(bt::Entity* saucer) {
    TimedBonus::AddOrExtend<DestroyBonus>(*saucer);
    w.Run(1);  // the effect starts with the next frame
    return w.engine.GetTime().SinceStart();
  }
  /// Runs `seconds`, noting when each building starts to go.
  std::vector<float> ShotTimes(const std::vector<BuildingCollider*>& buildings, float seconds, float since) {
    // Buildings may be destroyed during the run, so they are held as Refs, which test false
    // afterwards.
    std::vector<bt::Ref<BuildingCollider>> refs(buildings.begin(), buildings.end());
    // -1 means not shot. It also makes the loop keep the first frame in which a building is being
    // destroyed, since a time already set is skipped.
    std::vector<float> times(buildings.size(), -1.0f);
    for (int f = 0; f < static_cast<int>(seconds / BoosterWorld::kFrame); ++f) {
      w.Run(1);
      for (size_t i = 0; i < refs.size(); ++i)
        if (times[i] < 0 && refs[i] && refs[i]->IsDestroying()) times[i] = w.engine.GetTime().SinceStart() - since;
    }
    return times;
  }
};

TEST_F(LaserFixture, ShootsInEntryOrderFirstAtATenthThenOncePerShootDelay) {
  bt::Entity* player = w.Saucer(true, 3, {0, 20, 0});
  w.Run(2);
  float armed = Arm(player);
  std::vector<BuildingCollider*> buildings;
  // The last building is the nearest to the saucer and the second the farthest, so picking targets
  // by distance would give a different order from the expected one.
  for (float x : {-10.0f, 12.0f, 4.0f}) {  // entering one physics step after another
    buildings.push_back(w.Building({x, 0, 8}));
    w.Run(1);
  }
  bt::Entity* marker = Range(player)->_indicator.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->ActiveInHierarchy()) << "the range shows while armed";
  std::vector<float> times = ShotTimes(buildings, 1.5f, armed);
  EXPECT_NEAR(marker->Position().y, 0.1f, 1e-4f) << "on the ground";
  EXPECT_FLOAT_EQ(marker->Position().x, player->Position().x) << "under the saucer";
  const float frame = BoosterWorld::kFrame;
  // Times are seen at frame ends, so each may be up to one frame off.
  EXPECT_NEAR(times[0], 0.1f, frame + 0.001f);
  EXPECT_NEAR(times[1], 0.6f, frame + 0.001f);
  EXPECT_NEAR(times[2], 1.1f, frame + 0.001f);
  EXPECT_EQ(BoosterWorld::Growth(player)->LaserBuildings, 3);
  EXPECT_EQ(missions, 3) << "each of the player's shots counts for the mission";
  EXPECT_EQ(BoosterWorld::Growth(player)->Score(), 3 * 2) << "each shot credits the building's mass";
}

TEST_F(LaserFixture, ABuildingThatLeavesTheRangeBeforeItsTurnIsNotShot) {
  bt::Entity* player = w.Saucer(true, 3, {0, 20, 0});
  w.Run(2);
  BuildingCollider* first = w.Building({-6, 0, 6});
  w.Run(1);
  BuildingCollider* leaving = w.Building({6, 0, 6});
  float armed = Arm(player);
  // 0.3 seconds covers the first turn at 0.1 but not the second at 0.6, which leaves time to move
  // the other building away.
  std::vector<float> times = ShotTimes({first, leaving}, 0.3f, armed);
  EXPECT_NEAR(times[0], 0.1f, BoosterWorld::kFrame + 0.001f);
  leaving->GetEntity().SetPosition({400, 0, 0});
  times = ShotTimes({leaving}, 1.0f, armed);
  EXPECT_LT(times[0], 0.0f) << "out of range by its turn";
  EXPECT_EQ(BoosterWorld::Growth(player)->LaserBuildings, 1);
}

TEST_F(LaserFixture, ReArmingStartsFromAnEmptyListAndASecondPickUpDoesNotExtend) {
  bt::Entity* player = w.Saucer(true, 3, {0, 20, 0});
  w.Run(2);
  BuildingCollider* building = w.Building({5, 0, 5});
  Arm(player);
  // Arming took a single frame, so the first shot at 0.1 seconds has not been fired yet.
  Range(player)->Activate(false);  // disarmed before the first shot
  building->GetEntity().SetPosition({400, 0, 0});
  w.Run(2);
  Range(player)->Activate(true);
  // Long enough for the turns at 0.1 and 0.6 seconds, either of which would hit a building left
  // over in the list.
  w.RunSeconds(1.0f);
  EXPECT_FALSE(building->IsDestroying()) << "a building recorded before the disarming is out of range now";

  auto* effect = player->GetBehaviour<DestroyBonus>();
  ASSERT_NE(effect, nullptr);
  // Taken before the second pick-up: the effect must keep both its remaining time and its single
  // instance.
  float left = effect->TimeToDestroy;
  TimedBonus::AddOrExtend<DestroyBonus>(*player);
  EXPECT_FLOAT_EQ(effect->TimeToDestroy, left) << "the laser is not extended";
  EXPECT_EQ(player->GetBehaviours<DestroyBonus>().size(), 1u);
  w.RunSeconds(left + 0.1f);
  EXPECT_FALSE(player->GetBehaviour<DestroyBonus>()) << "the effect ends";
  EXPECT_FALSE(Range(player)->IsArmed());
  EXPECT_FALSE(Range(player)->_indicator->ActiveSelf()) << "the range marker goes with the laser";
}

// Two saucers armed over one building: the first shot takes it, the second saucer gets nothing
// for it; a building a beam is lifting is skipped as well.
TEST_F(LaserFixture, ABuildingAlreadyTakenGivesNoSecondCredit) {
  bt::Entity* player = w.Saucer(true, 3, {0, 20, 0});
  bt::Entity* bot = w.Saucer(false, 3, {6, 20, 0});
  w.engine.GetScene().Destroy(BoosterWorld::Beam(bot));  // only the lasers take anything here
  w.Run(2);
  w.Building({3, 0, 4}, 4);
  BuildingCollider* lifted = w.Building({-8, 0, 4}, 4);
  // Marked as abducted by hand, which stands in for a beam already lifting it.
  lifted->GetEntity().GetBehaviour<AbductedItem>()->SetIsAbducted(true);
  Arm(player);
  Arm(bot);
  // Both lasers get several turns in this time, so a second credit would show as a score of 8
  // instead of 4.
  w.RunSeconds(1.5f);
  int credited = BoosterWorld::Growth(player)->Score() + BoosterWorld::Growth(bot)->Score();
  EXPECT_EQ(credited, 4) << "one building's mass, once";
  EXPECT_EQ(BoosterWorld::Growth(player)->LaserBuildings + BoosterWorld::Growth(bot)->LaserBuildings, 1);
  EXPECT_FALSE(lifted->IsDestroying());
}

// The beam is as wide as the firing saucer is large (a bot's beam follows the bot, not the
// player), and a bot's shot grows the bot without counting for the player's missions.
TEST_F(LaserFixture, ABotsShotGrowsTheBotWithABeamOfItsOwnSize) {
  // The player is far away and of a different size on purpose: a beam that took its width from the
  // player would be 0.35 * 2 = 0.7 wide instead of 1.75.
  w.Saucer(true, 2, {-300, 20, 0});
  bt::Entity* bot = w.Saucer(false, 5, {0, 20, 0});
  w.engine.GetScene().Destroy(BoosterWorld::Beam(bot));  // only the laser takes anything here
  w.Run(2);
  w.Building({4, 0, 4}, 3);
  Arm(bot);
  bt::LineRenderer* beam = nullptr;
  // Stops at the first frame with a beam, since the beam lives just 0.3 seconds.
  for (int f = 0; f < 20 && !beam; ++f) {
    w.Run(1);
    if (auto* laser = Range(bot)->GetEntity().GetBehaviourInChildren<Laser>()) beam = laser->lr.Get();
  }
  ASSERT_NE(beam, nullptr) << "a beam under the bot's range";
  w.Run(1);
  EXPECT_FLOAT_EQ(beam->StartWidth(), 0.35f * 5);
  EXPECT_FLOAT_EQ(beam->EndWidth(), beam->StartWidth());
  EXPECT_EQ(beam->Positions().back(), (bt::Vector3{4, 0, 4}));
  EXPECT_EQ(BoosterWorld::Growth(bot)->Score(), 3) << "the building's mass";
  EXPECT_EQ(missions, 0);
  // With a single building there is no second shot, so no new beam can be mistaken for the old
  // one.
  w.RunSeconds(0.5f);
  EXPECT_EQ(Range(bot)->GetEntity().GetBehaviourInChildren<Laser>(), nullptr) << "the beam lives DBLaserTime";
}

}  // namespace
