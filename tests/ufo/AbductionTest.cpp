/*
 * Puts saucers and items into a small world, runs it for set times and checks what the beams lift
 * and what follows. A lift has two stages: its start counts gems and kills and pays the kill
 * reward, and its end adds the mass, reports mission progress and removes the item or bot. Bots'
 * beams work on their own, while the player's waits for StartEating. The short waits therefore
 * stop in the middle of a lift, and a further second completes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <tuple>
#include <vector>

#include "UfoWorld.h"
#include "ufo/UFO_Feedback.h"
#include "ufo/Player_DetectionCollider.h"

namespace {

using ufotest::UfoWorld;

// Lets saucers come down to their flight height (Arrive -> Ready).
void Settle(UfoWorld& w) { w.RunSeconds(2.0f); }

// Level 4 lifts mass 3 but level 3 does not, so an equal mass is already too heavy.
TEST(Abduction, MassMustBeStrictlyBelowTheSaucersLevel) {
  struct Case {
    int level, mass;
    bool lifted;
  };
  for (Case c : {Case{4, 3, true}, Case{3, 3, false}, Case{3, 4, false}, Case{2, 1, true}}) {
    UfoWorld w;
    bt::Entity* bot = w.Saucer(false, c.level, {0, 30, 0});
    // Held as a reference that becomes empty when the entity is destroyed, so a finished lift can
    // be checked without a dangling pointer.
    bt::Ref<bt::Entity> item = w.Item(AbductedItemType::simple, c.mass, {0, 0.5f, 0});
    w.RunSeconds(0.3f);
    EXPECT_EQ(item->GetBehaviour<AbductedItem>()->IsAbducted(), c.lifted) << "level " << c.level << " mass " << c.mass;
    w.RunSeconds(1.0f);
    EXPECT_EQ(item.Get() == nullptr, c.lifted) << "a completed lift destroys the item";
    EXPECT_EQ(UfoWorld::Growth(bot)->Score(), c.lifted ? c.mass : 0);
  }
}

TEST(Abduction, LevelThreeSaucerOverMassesOneToFourLiftsTwo) {
  UfoWorld w;
  w.Saucer(false, 3, {0, 30, 0});
  std::vector<bt::Entity*> items;
  // Places the four masses at x = -2.25, -0.75, 0.75 and 2.25, evenly around the saucer at x = 0,
  // so the outcome depends on mass and not on the side. Level 3 takes only masses 1 and 2.
  for (int mass = 1; mass <= 4; ++mass)
    items.push_back(w.Item(AbductedItemType::tree, mass, {-2.25f + 1.5f * static_cast<float>(mass - 1), 0.5f, 0}));
  w.RunSeconds(0.3f);
  std::vector<bool> lifted;
  for (auto* e : items) lifted.push_back(e->GetBehaviour<AbductedItem>()->IsAbducted());
  EXPECT_EQ(lifted, (std::vector<bool>{true, true, false, false}));
}

TEST(Abduction, GemCountsAtTheStartAndGrowsAtTheEnd) {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 3, {0, 30, 0});
  w.Item(AbductedItemType::gem, 2, {0, 0.5f, 0});
  int gemMissions = 0;
  w.hub->OnMissionProgressAction.Subscribe(&w, [&](MissionType t, int n) {
    if (t == MissionType::kidnape_gems) gemMissions += n;
  });
  // Two seconds over the gem without a lift show that the player's beam stays idle until it is
  // started.
  Settle(w);
  EXPECT_EQ(w.manager->CollectedGems, 0) << "the player's beam waits for the round";
  UfoWorld::Beam(player)->StartEating();
  w.RunSeconds(0.15f);
  // Mid-lift the gem is already collected, while the score and the mission are untouched; they
  // follow when the lift ends, the score by the gem's mass of 2.
  EXPECT_EQ(w.manager->CollectedGems, 1);
  EXPECT_EQ(UfoWorld::Growth(player)->Score(), 0);
  EXPECT_EQ(gemMissions, 0);
  w.RunSeconds(1.0f);
  EXPECT_EQ(w.manager->CollectedGems, 1);
  EXPECT_EQ(UfoWorld::Growth(player)->Score(), 2);
  EXPECT_EQ(gemMissions, 1);
}

TEST(Abduction, BotLiftedByThePlayer) {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 5, {0, 30, 0});
  // Held as a reference because this saucer is destroyed at the end of the lift.
  bt::Ref<bt::Entity> bot = w.Saucer(false, 3, {1, 30, 0});
  int eats = 0, kidnaped = 0;
  w.hub->OnPlayerEatAction.Subscribe(&w, [&] { ++eats; });
  w.hub->OnMissionProgressAction.Subscribe(&w, [&](MissionType t, int n) {
    if (t == MissionType::kidnape_players) kidnaped += n;
  });
  Settle(w);
  ASSERT_EQ(UfoWorld::Move(bot.Get())->moveState, MoveState::Ready);
  UfoWorld::Beam(player)->StartEating();
  w.RunSeconds(0.15f);
  Player_ColliderManager* cm = UfoWorld::Growth(player);
  EXPECT_EQ(w.round->KillCount, 1);
  EXPECT_EQ(cm->Kills, 1);
  EXPECT_EQ(eats, 1);
  EXPECT_EQ(cm->Score(), 300) << "KillReward of level 3 at the start";
  EXPECT_EQ(kidnaped, 0);
  ASSERT_TRUE(bot);
  EXPECT_FALSE(UfoWorld::Growth(bot.Get())->Enabled()) << "the victim is switched off while lifted";
  w.RunSeconds(1.0f);
  // 300 for the kill plus 3 for the mass: a saucer's mass here equals its level.
  EXPECT_EQ(cm->Score(), 303) << "and its mass at the end";
  EXPECT_EQ(kidnaped, 1);
  EXPECT_FALSE(bot) << "the bot's saucer is destroyed";
}

// Level 5 against 2 would be enough for a lift, so the victim's arrival is what prevents it. The
// hunter's own arrival is no obstacle, since bots in the tests above lift items within 0.3 seconds
// of being placed.
TEST(Abduction, BotsSkipSaucersThatAreStillArriving) {
  UfoWorld w;
  bt::Entity* hunter = w.Saucer(false, 5, {0, 30, 0});
  bt::Entity* victim = w.Saucer(false, 2, {1, 30, 0});
  w.RunSeconds(0.5f);
  EXPECT_EQ(UfoWorld::Move(victim)->moveState, MoveState::Arrive);
  EXPECT_FALSE(victim->GetBehaviour<AbductedItem>()->IsAbducted());
  EXPECT_EQ(UfoWorld::Growth(hunter)->Score(), 0);
}

TEST(Abduction, PlayerLiftedByABotIsSwitchedOffAndKept) {
  UfoWorld w;
  bt::Ref<bt::Entity> player = w.Saucer(true, 3, {0, 30, 0});
  bt::Entity* bot = w.Saucer(false, 5, {1, 30, 0});
  int eaten = 0;
  w.hub->OnPlayerWasEatedAction.Subscribe(&w, [&] { ++eaten; });
  // Stops on the first frame after arrival, or after 200 frames at most. A fixed wait of two
  // seconds could run well into the lift, because the bot's beam starts on its own.
  for (int i = 0; i < 200 && UfoWorld::Move(player.Get())->moveState == MoveState::Arrive; ++i) w.Run(1);
  EXPECT_FALSE(player->GetBehaviour<AbductedItem>()->IsAbducted()) << "not while it arrives";
  w.RunSeconds(0.15f);
  ASSERT_TRUE(player->GetBehaviour<AbductedItem>()->IsAbducted());
  EXPECT_EQ(eaten, 0) << "raised when the lift ends, not when it starts";
  EXPECT_EQ(UfoWorld::Growth(bot)->Score(), 300) << "KillReward at the start";
  w.RunSeconds(1.0f);
  EXPECT_EQ(eaten, 1);
  ASSERT_TRUE(player) << "the player's saucer is kept for a revive";
  EXPECT_FALSE(UfoWorld::Growth(player.Get())->Enabled());
  EXPECT_TRUE(player->GetBehaviour<bt::SphereCollider>()->IsTrigger());
  // Unlike a lifted bot, the player's saucer adds no mass at the end, so the score stays at the
  // kill reward.
  EXPECT_EQ(UfoWorld::Growth(bot)->Score(), 300) << "no further points for the bot";
}

TEST(Abduction, RoundEndingMidLiftLeavesTheItemWhereItIs) {
  UfoWorld w;
  w.Saucer(false, 3, {0, 30, 0});
  bt::Ref<bt::Entity> item = w.Item(AbductedItemType::simple, 1, {0, 0.5f, 0});
  w.RunSeconds(0.3f);
  ASSERT_TRUE(item->GetBehaviour<AbductedItem>()->IsAbducted());
  w.hub->OnEndGameAction.Raise();
  // The position is read one frame after the end of the round, once the beam has had time to
  // react. The two seconds that follow are longer than a whole lift.
  w.Run(1);
  bt::Vector3 at = item->Position();
  w.RunSeconds(2.0f);
  ASSERT_TRUE(item) << "the item is not destroyed";
  EXPECT_EQ(item->Position(), at) << "nor moved any further";
}

TEST(Abduction, ItemWithTwoCollidersIsLiftedOnce) {
  UfoWorld w;
  bt::Entity* bot = w.Saucer(false, 3, {0, 30, 0});
  bt::Entity* item = w.Item(AbductedItemType::simple, 2, {0, 0.5f, 0});
  // The second collider gives the beam two contacts with one entity. It must still run one lift
  // and score the mass once, 2 and not 4.
  item->AddBehaviour<bt::SphereCollider>()->SetRadius(0.3f);
  w.RunSeconds(0.3f);
  EXPECT_EQ(UfoWorld::Beam(bot)->LiftsRunning(), 1);
  w.RunSeconds(1.0f);
  EXPECT_EQ(UfoWorld::Growth(bot)->Score(), 2);
}

}  // namespace

namespace {

TEST(Detection, BotsSenseItemsComingAndGoingAndThePlayerHasNoSense) {
  UfoWorld w;
  // Placed 200 units away, so the player's saucer does not reach the bot's detection volume and
  // disturb the counts.
  bt::Entity* player = w.Saucer(true, 2, {-200, 30, 0});
  bt::Entity* bot = w.Saucer(false, 2, {0, 30, 0});
  w.Run(2);
  EXPECT_FALSE(player->FindChild("DetectionCollider")) << "the player's saucer drops its detection volume";
  auto* sense = bot->GetBehaviourInChildren<Player_DetectionCollider>();
  ASSERT_TRUE(sense);
  std::vector<AbductedItem*> entered, left;
  sense->DetectionTriggerEnter.Subscribe(&w, [&](AbductedItem* i) { entered.push_back(i); });
  sense->DetectionTriggerExit.Subscribe(&w, [&](AbductedItem* i) { left.push_back(i); });
  // Mass 5 is too heavy for a level 2 bot, so the item is sensed but not lifted and stays there
  // for the exit check. It starts 60 units away, outside the volume.
  bt::Entity* item = w.Item(AbductedItemType::tree, 5, {60, 0.5f, 0});
  w.Run(2);
  EXPECT_TRUE(entered.empty());
  // Moves the item inside the volume; moving it back to 60 must then raise one exit.
  item->SetPosition({8, 20, 0});
  w.Run(2);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(entered.front(), item->GetBehaviour<AbductedItem>());
  item->SetPosition({60, 0.5f, 0});
  w.Run(2);
  ASSERT_EQ(left.size(), 1u);
}

// The view shakes with what the player's saucer lifts, harder for a bigger building and a rival
// saucer, hardest when a bot takes the player's saucer.
TEST(Abduction, ViewShakesWithWhatThePlayerLiftsAndWhenItIsTaken) {
  // In the bot case the mass serves as the bot's level; where the player is taken, the type and
  // mass are not used to build the scene.
  struct Case {
    const char* what;
    AbductedItemType type;
    int mass;
    bool playerTaken;
    float shake;
  } cases[] = {
      {"a small building", AbductedItemType::building, 1, false, UFO_Feedback::BuildingShake(1)},
      {"a big building", AbductedItemType::building, 4, false, UFO_Feedback::BuildingShake(4)},
      {"a bot", AbductedItemType::bot, 3, false, UFO_Feedback::kBotShake},
      {"the player taken", AbductedItemType::player, 3, true, UFO_Feedback::kTakenShake},
      {"a person", AbductedItemType::human, 1, false, 0.0f},
  };
  for (const Case& c : cases) {
    UfoWorld w;
    // Level 5 is above every mass in the table, so each lift can start. As the victim the player
    // has level 3 against a bot of level 5.
    bt::Entity* player = w.Saucer(true, c.playerTaken ? 3 : 5, {0, 30, 0});
    if (c.type == AbductedItemType::bot || c.playerTaken) w.Saucer(false, c.playerTaken ? 5 : c.mass, {1, 30, 0});
    else w.Item(c.type, c.mass, {0, 0.5f, 0});
    if (!c.playerTaken) {  // a bot's beam takes the player's saucer once it has arrived
      Settle(w);
      UfoWorld::Beam(player)->StartEating();
    }
    // The shake changes from frame to frame, so the peak over 150 frames is compared. In the taken
    // case that span also has to cover the player's arrival.
    float strongest = 0.0f;
    for (int i = 0; i < 150; ++i) {
      w.Run(1);
      strongest = std::max(strongest, w.rig->ShakeStrength());
    }
    EXPECT_NEAR(strongest, c.shake, 0.05f) << c.what;
  }
  // The table compares the view with the same BuildingShake function, so it would pass even if
  // every building shook alike; this checks that a bigger one shakes harder.
  EXPECT_LT(UFO_Feedback::BuildingShake(1), UFO_Feedback::BuildingShake(4));
}

}  // namespace
