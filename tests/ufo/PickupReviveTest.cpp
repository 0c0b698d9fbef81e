#include <gtest/gtest.h>

#include <vector>

#include "UfoWorld.h"
#include "boosters/BoosterWorld.h"
#include "boosters/BonusPickups.h"
#include "boosters/KeyBonus.h"
#include "boosters/GodModeBonus.h"
#include "boosters/SizeBonus.h"
#include "boosters/SpeedBonus.h"
#include "world/RespawnPoint_Logic.h"

namespace {

using ufotest::UfoWorld;

using boostertest::Tuning;

// Records what the hub announces, in order of arrival, so that tests can compare complete lists
// and notice an extra event as well as a lacking one.
struct PickupFixture : ::testing::Test {
  UfoWorld w;
  std::vector<BonusType> reported;
  std::vector<MissionType> missions;
  void SetUp() override {
    // The tuning has to be in place before a pickup is taken, as the expected speed and mass are
    // computed from the same table.
    w.manager->BonusDatabase = Tuning();
    w.hub->OnPlayerEatBonusAction.Subscribe(this, [this](BonusType t) { reported.push_back(t); });
    w.hub->OnMissionProgressAction.Subscribe(this, [this](MissionType t, int) {
      // Flying reports distance as mission progress too, which would mix with the booster entries
      // the tests compare.
      if (t != MissionType::move_distance) missions.push_back(t);
    });
  }
  void Drop(BonusType type, bt::Vector3 at) { w.engine.GetScene().Instantiate(BonusPickups::Pickup(type), at, {}); }
};

TEST_F(PickupFixture, PlayerPickUpsReportAndASecondSpeedBoosterExtendsTheFirst) {
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  // Two seconds, or 100 frames, let the saucer come down from its start height before the beam is
  // used.
  w.RunSeconds(2.0f);
  UfoWorld::Beam(player)->StartEating();
  Drop(BonusType::speed, {0, 0, 0});
  w.RunSeconds(1.0f);
  // An assert, because the lines below dereference the bonus.
  ASSERT_EQ(player->GetBehaviours<SpeedBonus>().size(), 1u);
  float speed = UfoWorld::Move(player)->MoveSpeed();
  EXPECT_FLOAT_EQ(speed, w.db->Speed * w.manager->BonusDatabase->SpeedBonusCoef);
  float left = player->GetBehaviour<SpeedBonus>()->TimeToDestroy;
  // Dropped at the player's present position, since it need not still be at the origin. The key
  // lies half a unit aside, and the expected list has it reported after the booster.
  Drop(BonusType::speed, player->Position().Flat());
  Drop(BonusType::key, player->Position().Flat() + bt::Vector3{0.5f, 0, 0});
  w.RunSeconds(1.0f);
  EXPECT_EQ(player->GetBehaviours<SpeedBonus>().size(), 1u) << "extended, not stacked";
  // The value must end above the earlier one although another second of play has gone by.
  EXPECT_GT(player->GetBehaviour<SpeedBonus>()->TimeToDestroy, left);
  EXPECT_FLOAT_EQ(UfoWorld::Move(player)->MoveSpeed(), speed) << "the factor applies once";
  EXPECT_EQ(player->GetBehaviours<KeyBonus>().size(), 1u);
  EXPECT_EQ(reported, (std::vector<BonusType>{BonusType::speed, BonusType::speed, BonusType::key}));
  // The key is reported as a bonus but adds no mission entry.
  EXPECT_EQ(missions, (std::vector<MissionType>{MissionType::booster_speed, MissionType::booster_speed}));
}

TEST_F(PickupFixture, BotTakesASizeBoosterSilently) {
  bt::Entity* bot = w.Saucer(false, 3, {0, 30, 0});
  Drop(BonusType::size, {0, 0, 0});
  w.RunSeconds(1.2f);
  // The saucer holds two masses: the booster raises the one used for growth, while the mass it is
  // worth as an abducted item stays at 3.
  EXPECT_EQ(UfoWorld::Growth(bot)->Mass, 3 + w.manager->BonusDatabase->SizeBonusCoef);
  EXPECT_EQ(bot->GetBehaviour<AbductedItem>()->Mass(), 3);
  EXPECT_TRUE(reported.empty()) << "no indicator line for a bot's booster";
  EXPECT_TRUE(missions.empty());
}

TEST(Revive, PicksOnlyAFreePointAndComesBackAtStartHightTimesLevel) {
  UfoWorld w;
  w.manager->BonusDatabase = Tuning();
  std::vector<RespawnPoint_Logic*> points;
  for (float x : {-50.0f, 50.0f, 100.0f}) {
    bt::Entity* e = w.engine.GetScene().CreateEntity("Respawn");
    e->SetTag("Respawn");
    e->SetPosition({x, 0, 20});
    points.push_back(e->AddBehaviour<RespawnPoint_Logic>());
  }
  // With the first and last points taken, only the one at x = 50 is left to choose.
  points[0]->Active = false;
  points[2]->Active = false;
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  w.Run(2);
  auto* beam = UfoWorld::Beam(player);
  // Stages a captured saucer without needing a captor; the checks after the event show what the
  // respawn has to undo.
  beam->ActivatePlayerComponents(false);
  player->GetBehaviour<AbductedItem>()->SetIsAbducted(true);
  w.hub->OnPlayerRespawnAction.Raise();
  // Read with no frame in between, so the respawn must finish inside Raise. At level 3 the height
  // is 30 * 3 = 90.
  EXPECT_EQ(player->Position(), (bt::Vector3{50, w.db->StartHight * 3, 20}));
  EXPECT_FALSE(points[1]->Active) << "the point is taken";
  EXPECT_EQ(UfoWorld::Move(player)->moveState, MoveState::Arrive);
  EXPECT_TRUE(UfoWorld::Growth(player)->Enabled());
  EXPECT_FALSE(player->GetBehaviour<bt::SphereCollider>()->IsTrigger());
  EXPECT_EQ(player->LocalScale().x, w.db->SizeChange[3]);
  w.Run(1);
  EXPECT_TRUE(player->GetBehaviour<GodModeBonus>()) << "protected for a while";
  EXPECT_TRUE(player->GetBehaviour<AbductedItem>()->IsAbducted());
  // The extra 0.2 seconds, ten frames, make sure the protection has run out; the abducted flag,
  // still set while it lasted, must be cleared by then.
  w.RunSeconds(w.manager->BonusDatabase->GMTime + 0.2f);
  EXPECT_FALSE(player->GetBehaviour<GodModeBonus>());
  EXPECT_FALSE(player->GetBehaviour<AbductedItem>()->IsAbducted());
}

}  // namespace
