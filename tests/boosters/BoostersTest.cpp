/*
 * Plays the boosters through a simulated round and checks what the player would notice: where
 * pick-ups appear, how large they look, what an effect does to speed and view, who carries a key,
 * and what the round reports. The tests build a fresh world, add a saucer or spots, run a frame or
 * two so that new behaviours start, then trigger an effect and advance simulated time. Waits are
 * mostly a tuned duration with a small margin, so that the exact frame in which something ends
 * does not decide the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/BonusSpawner.h"
#include "boosters/BoosterReport.h"
#include "boosters/BoosterWorld.h"
#include "boosters/GodModeBonus.h"
#include "boosters/KeyBonus.h"
#include "boosters/PlayerStartBonuses.h"
#include "boosters/SpeedBonus.h"
#include "boosters/TimedBonus.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Autopilot.h"

namespace {

using boostertest::BoosterWorld;

// ---- spawners ----

TEST(BonusSpawner, FiveSpotsAndThreePooledBoostersGiveThreePlacementsAfterTheFirstDelay) {
  bt::LogCapture quiet;  // a round without bots says so
  BoosterWorld w;
  std::vector<BonusSpawner*> spots;
  // The tuning pools three boosters (speed, size, destroy), so two of the five spots must stay
  // empty, whichever spots win.
  for (int i = 0; i < 5; ++i) {
    bt::Entity* e = w.engine.GetScene().CreateEntity("BonusSpawner");
    e->SetPosition({20.0f * static_cast<float>(i), 1, 40});
    spots.push_back(e->AddBehaviour<BonusSpawner>());
  }
  w.Run(1);
  w.RunSeconds(10.0f);
  for (auto* spot : spots) EXPECT_EQ(spot->PlacedBonus(), nullptr) << "nothing before the round starts";

  w.round->RoundTimeStart = 600.0f;
  w.hub->OnGameStartedAction.Raise();
  // Waits 3.9 s and then 0.2 s more, to 4.1 s, which catches the 4 s delay between two checks.
  w.RunSeconds(w.boosters->DelayForFirstSpawn - 0.1f);
  for (auto* spot : spots) EXPECT_EQ(spot->PlacedBonus(), nullptr) << "nothing before DelayForFirstSpawn";
  w.RunSeconds(0.2f);
  int placed = 0;
  for (auto* spot : spots) {
    bt::Entity* bonus = spot->PlacedBonus();
    if (!bonus) continue;
    ++placed;
    EXPECT_EQ(bonus->Parent(), &spot->GetEntity());
    EXPECT_EQ(bonus->Position(), spot->GetEntity().Position()) << "on the spot";
    EXPECT_TRUE(bonus->ActiveInHierarchy());
    EXPECT_TRUE(bonus->GetBehaviour<Bonus>()->Indicator->IsShown()) << "pointed at";
  }
  EXPECT_EQ(placed, 3) << "one per pooled booster; the other spots stay empty";
  EXPECT_EQ(w.round->GetAviableBonus(), nullptr) << "the pool is empty";

  // Another 16 s covers the whole 15 s DelayForSpawn, so a second placement would have had time to
  // show.
  w.RunSeconds(w.boosters->DelayForSpawn + 1.0f);
  int stillPlaced = 0;
  for (auto* spot : spots) stillPlaced += spot->PlacedBonus() ? 1 : 0;
  EXPECT_EQ(stillPlaced, 3) << "each spot places once per round";

  w.round->ForceEndGame(false);
  w.Run(1);
  EXPECT_TRUE(w.engine.GetScene().FindObjectsOfType<BonusSpawner>().empty()) << "the spots go idle with the round";
}

// ---- pick-up size ----

TEST(BonusPickUp, FollowsTheCameraScaleOfThePlayersSizeUpToNine) {
  BoosterWorld w;
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  w.Run(1);
  // Dropped 200 units away so that the saucer at x 0 does not lift it while its scale is being
  // read.
  Bonus* pickUp = w.Drop(BonusType::speed, {200, 0, 0})->GetBehaviour<Bonus>();
  w.Run(1);
  auto scale = [&] { return pickUp->BonusGo->LocalScale().x; };
  EXPECT_FLOAT_EQ(scale(), w.db->CameraScale[3]) << "the player's size when it appears";
  struct Case {
    int mass;
    int table;
  };
  // Masses 5 and 9 read their own table entry; 12 is past the limit and reads entry 9. The mass
  // comes from the raised action alone, as the saucer itself stays at 3.
  for (Case c : {Case{5, 5}, Case{9, 9}, Case{12, 9}}) {
    w.hub->OnPlayerGrowAction.Raise(c.mass);
    EXPECT_FLOAT_EQ(scale(), w.db->CameraScale[static_cast<size_t>(c.table)]) << "mass " << c.mass;
  }
  (void)player;
}

// ---- speed ----

struct SpeedFixture : ::testing::Test {
  BoosterWorld w;
  bt::Entity* player = nullptr;
  void SetUp() override {
    player = w.Saucer(true, 3, {0, 30, 0});
    w.RunSeconds(1.1f);  // the rig has set the view it starts with
    // Fixes the starting view after the rig has set its own, so a full widening by
    // SpeedBonusAddFOV ends near 60 + 10 = 70.
    w.camera->SetFieldOfView(60.0f);
  }
  float View() const { return w.camera->FieldOfView(); }
  float Speed() const { return BoosterWorld::Move(player)->MoveSpeed(); }
  // Gives the effect directly instead of lifting a pick-up, then runs one frame so that it is in
  // force when the caller checks the speed.
  void PickUp() {
    TimedBonus::AddOrExtend<SpeedBonus>(*player);
    w.Run(1);
  }
};

TEST_F(SpeedFixture, ViewWidensWithinASecondAndNarrowsBackByTheSameAngle) {
  PickUp();
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed * w.boosters->SpeedBonusCoef);
  w.RunSeconds(1.1f);
  float widened = View();
  EXPECT_GT(widened, 70.0f);
  // The view widens in steps of 10 degrees per second times the frame time, so it may pass 70 by
  // part of a step; 0.001 is float tolerance.
  EXPECT_LE(widened, 70.0f + 10.0f * BoosterWorld::kFrame + 0.001f) << "at most one step over";
  // With the 1.1 s above this comes to about 5.1 s, just past the 5 s effect: the speed is already
  // back while the view has only begun to narrow.
  w.RunSeconds(w.boosters->SpeedBonusTime - 1.0f);
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed) << "back to the base speed at the end";
  w.RunSeconds(1.2f);
  // The narrowing takes off exactly the 10 degrees of the tuning rather than returning to 60, so
  // any overshoot remains: a view widened to 70.1 would end at 60.1.
  EXPECT_FLOAT_EQ(View(), widened - 10.0f);
  EXPECT_TRUE(player->GetBehaviours<SpeedBonus>().empty());
}

// A pick-up while the view narrows after the end is a new effect, not lost on the ended one:
// it speeds the saucer up again and, when it ends in turn, the view is back where it began.
TEST_F(SpeedFixture, APickUpDuringTheNarrowingStartsANewEffect) {
  PickUp();
  w.RunSeconds(1.1f);
  const float widened = View();
  // Adds up to about 5.5 s since the pick-up, 0.5 s after the effect ended. The ended effect is
  // still attached, because it has the view left to restore.
  w.RunSeconds(w.boosters->SpeedBonusTime - 1.1f + 0.5f);  // half-way through the narrowing
  ASSERT_EQ(player->GetBehaviours<SpeedBonus>().size(), 1u);
  EXPECT_LT(View(), 70.0f);
  PickUp();
  w.Run(1);
  ASSERT_EQ(player->GetBehaviours<SpeedBonus>().size(), 1u) << "the ended effect gave way";
  // The count of one holds for the old effect as well; only this check tells that the remaining
  // one is running.
  EXPECT_FALSE(player->GetBehaviour<SpeedBonus>()->HasEnded());
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed * w.boosters->SpeedBonusCoef);
  w.RunSeconds(1.5f);
  EXPECT_GT(View(), 70.0f) << "widened again, from the view the first effect began with";
  // Together with the 1.5 s above this is 8 s, enough for the 5 s effect and its one second of
  // narrowing.
  w.RunSeconds(w.boosters->SpeedBonusTime + 1.5f);
  EXPECT_TRUE(player->GetBehaviours<SpeedBonus>().empty());
  // Where the first narrowing was going, give or take the widening's last step.
  EXPECT_NEAR(View(), widened - 10.0f, 10.0f * BoosterWorld::kFrame + 0.001f);
}

// Neither effect divides by its own factor: whichever ends sets the base speed.
TEST_F(SpeedFixture, ASpeedEndingDuringTheProtectionSetsTheBaseSpeed) {
  // Protection lasts 5 + 2 = 7 s here, so it outlives the first speed booster by 2 s. While both
  // run, their factors multiply: 1.2 x 1.5 = 1.8 times the base speed.
  w.boosters->GMTime = w.boosters->SpeedBonusTime + 2.0f;
  player->AddBehaviour<GodModeBonus>();
  PickUp();
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed * w.boosters->GMSpeedCoef * w.boosters->SpeedBonusCoef);
  w.RunSeconds(w.boosters->SpeedBonusTime + 0.1f);
  ASSERT_TRUE(player->GetBehaviour<GodModeBonus>()) << "still protected";
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed) << "the speed ending sets the base speed";
  PickUp();
  // From about 5.1 s to 7.1 s: the protection ends at 7 s, while the second speed booster has some
  // 3 s left.
  w.RunSeconds(2.0f);
  EXPECT_FALSE(player->GetBehaviour<GodModeBonus>());
  EXPECT_FLOAT_EQ(Speed(), w.db->Speed) << "the protection ending sets the base speed, with a speed booster on";
}

// ---- protection, key, beginner's bonus ----

TEST(GodModeBonus, ShowsTheProtectionEffectOnTheSaucerWhileItLasts) {
  BoosterWorld w;
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  w.Run(1);
  player->AddBehaviour<GodModeBonus>();
  w.Run(1);
  // Searches the saucer's children anew at each call, since the effect object goes away with the
  // bonus and a kept pointer would be stale.
  auto effect = [&]() -> bt::Entity* {
    for (bt::Entity* child : player->Children())
      if (child->Name() == BonusPickups::kProtection) return child;
    return nullptr;
  };
  ASSERT_NE(effect(), nullptr);
  EXPECT_EQ(effect()->Position(), player->Position());
  EXPECT_TRUE(player->GetBehaviour<AbductedItem>()->IsAbducted()) << "nothing can take it";
  w.RunSeconds(w.boosters->GMTime + 0.1f);
  EXPECT_EQ(effect(), nullptr);
  EXPECT_FALSE(player->GetBehaviour<AbductedItem>()->IsAbducted());
}

// The pointer moves onto the saucer that took the key: a rival's stays shown, so the player sees
// who carries a key; the player's own is hidden instead of sitting on its dome.
TEST(KeyBonus, TheKeysPointerMovesOntoTheSaucerThatTookIt) {
  for (bool isPlayer : {false, true}) {
    BoosterWorld w;
    bt::Entity* saucer = w.Saucer(isPlayer, 3, {0, 30, 0});
    w.Run(2);
    BoosterWorld::Beam(saucer)->StartEating();
    // Held as Refs because the pick-up is destroyed during the wait below: a Ref then tests false,
    // where a raw pointer would dangle.
    bt::Ref<bt::Entity> key = w.Drop(BonusType::key, {0, 0, 0});
    bt::Ref<BonusUIIndicator> pointer = key->GetBehaviour<Bonus>()->Indicator;
    // Shown beforehand, so that a hidden pointer at the end is the result of the player taking the
    // key and not its starting state.
    pointer->Show();
    w.RunSeconds(1.0f);
    EXPECT_FALSE(key) << "the pick-up is gone";
    ASSERT_TRUE(pointer) << "its pointer stays";
    EXPECT_EQ(pointer->GetEntity().Parent(), saucer);
    EXPECT_EQ(pointer->GetEntity().LocalPosition(), bt::Vector3::Zero());
    ASSERT_NE(saucer->GetBehaviour<KeyBonus>(), nullptr);
    EXPECT_EQ(saucer->GetBehaviour<KeyBonus>()->Indicator.Get(), pointer.Get());
    EXPECT_EQ(pointer->IsShown(), !isPlayer) << (isPlayer ? "the player's key" : "a rival's key");
  }
}

TEST(PlayerStartBonuses, OnlyABeginnerGetsTheExtraScore) {
  struct Case {
    int level;
    int adding;
  };
  for (Case c : {Case{0, 4}, Case{1, 4}, Case{2, 0}}) {
    ufotest::UfoWorld w;
    w.manager->PlayerLevel = c.level;
    bt::Entity* saucer = w.engine.GetScene().CreateEntity("Saucer");
    auto* cm = saucer->AddBehaviour<Player_ColliderManager>(w.db, 2);
    // Set before the frame runs, since the score is read in that frame and not when the behaviour
    // is added.
    saucer->AddBehaviour<PlayerStartBonuses>()->_addingScore = 4;
    w.Run(1);
    EXPECT_EQ(cm->AddingScore, c.adding) << "level " << c.level;
  }
}

// ---- what the round reports ----

TEST(BoosterReport, CountsThePlayersBoostersByKindAndItsLaserBuildings) {
  BoosterWorld w;
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  w.Run(2);
  BoosterWorld::Beam(player)->StartEating();
  for (BonusType type : {BonusType::speed, BonusType::destroy, BonusType::speed})
    w.Drop(type, {0, 0, 0});
  w.RunSeconds(1.0f);
  // No protection was dropped; the one in the report comes from this respawn.
  w.hub->OnPlayerRespawnAction.Raise();
  BoosterWorld::Growth(player)->LaserBuildings = 4;
  nlohmann::ordered_json line;
  BoosterReport::AddTo(line, player);
  // Compares the whole text, so the field names and their order are fixed too. The destroy booster
  // is reported under "laser".
  EXPECT_EQ(line.dump(), R"({"boosters":{"speed":2,"size":0,"laser":1,"key":0,"protection":1},"laser_buildings":4,"bot_boosters":0})");
  // Without a player the report keeps the same fields, with zeros, so a reader of the line needs
  // no special case.
  nlohmann::ordered_json none;
  BoosterReport::AddTo(none, nullptr);
  EXPECT_EQ(none.dump(), R"({"boosters":{"speed":0,"size":0,"laser":0,"key":0,"protection":0},"laser_buildings":0,"bot_boosters":0})");
}

TEST(UFO_Autopilot, GoesForABoosterInSightBeforeNearerPrey) {
  struct Case {
    float boosterAt;
    bool forBooster;
  };
  // Prey waits at x -8 and the booster lies on the positive side, so the sign of the stick's x
  // tells which was chosen. At 30 the booster wins though it is farther; 20 units beyond
  // kBoosterSight it is ignored.
  for (Case c : {Case{30.0f, true}, Case{UFO_Autopilot::kBoosterSight + 20.0f, false}}) {
    BoosterWorld w;
    bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
    w.Item(AbductedItemType::simple, 1, {-8, 0.5f, 0});
    w.Drop(BonusType::speed, {c.boosterAt, 0, 0});
    player->AddBehaviour<UFO_Autopilot>();
    w.Run(2);
    float x = player->GetBehaviour<Player_Input>()->JoyDirection().x;
    EXPECT_EQ(x > 0.0f, c.forBooster) << "booster at " << c.boosterAt;
  }
}

}  // namespace
