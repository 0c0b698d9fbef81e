#include <gtest/gtest.h>

#include <cmath>

#include "BotWorld.h"
#include "boosters/BonusPickups.h"
#include "bots/BotRetreatActivity.h"
#include "ufo/Player_AbductionCollider.h"

namespace {

using bottest::BotWorld;
using bt::Vector3;

TEST(BotDecisions, DifficultySetsSpeedAndRadiiGrowWithTheBot) {
  BotWorld w;
  bt::Entity* bot = w.Bot(2, {10, 0, 10}, BotDifficulty::Hard);
  w.Land();
  GlobalDataManager* data = BotWorld::Data(bot);
  EXPECT_FLOAT_EQ(data->Speed, 15.0f) << "Hard: 1.5 x the base speed 10";
  EXPECT_FLOAT_EQ(data->HuntTime, 3.0f);
  EXPECT_FLOAT_EQ(bot->LocalScale().x, 2.0f) << "a level-2 saucer of the test tables is twice as wide";
  EXPECT_FLOAT_EQ(data->FoodDetectRadius(), 16.0f);
  EXPECT_EQ(BotWorld::Brain(bot)->CurrentActivity(), ActivityTypes::stay) << "the start activity";
  EXPECT_TRUE(BotWorld::Agent(bot)->IsOnNavMesh());
  EXPECT_NEAR(bot->Position().y, w.db->HightChange[2], 0.01f) << "the agent holds the flight height";
}

// Prey 10 units away in a straight line but behind the wall (about 46 units by path), and
// prey 11 units away in the open: the open one is chased.
TEST(BotDecisions, FoodNearestByPathIsChased) {
  BotWorld w;
  bt::Entity* bot = w.Bot(2, {30, 0, 33});
  bt::Entity* walled = w.Item(AbductedItemType::human, 1, {30, 0, 43});
  bt::Entity* open = w.Item(AbductedItemType::human, 1, {19, 0, 33});
  w.Land();
  GlobalDataManager* data = BotWorld::Data(bot);
  ASSERT_NE(data->CurrentTarget.Get(), nullptr);
  EXPECT_EQ(&data->CurrentTarget->GetEntity(), open);
  EXPECT_NE(&data->CurrentTarget->GetEntity(), walled);
}

TEST(BotDecisions, RetreatCheckFirstFleesALargerSaucerBeforeHuntingASmallerOne) {
  BotWorld w;
  bt::Entity* bot = w.Bot(3, {30, 0, 15});
  bt::Entity* bigger = w.Saucer(false, 5, {8, 0, 15});  // its beam reaches 11 units, and the bot 5 more
  w.Saucer(false, 1, {40, 0, 15});
  w.Land();
  BotDecisionHandler* brain = BotWorld::Brain(bot);
  EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::retreat);
  EXPECT_EQ(&BotWorld::Data(bot)->CurrentTarget->GetEntity(), bigger);
  float before = BotWorld::Apart(bot, bigger);
  w.RunSeconds(0.3f);
  EXPECT_GT(BotWorld::Apart(bot, bigger), before + 1.0f) << "it flies away";

  // Straight above: no direction to flee in; the bot keeps its velocity instead of NaN. The
  // threat's beam goes first, so that no lift of the bot below it falls into the frame watched.
  bigger->GetBehaviourInChildren<Player_AbductionCollider>(true)->DestroyMe();
  w.Run(1);
  Vector3 v = BotWorld::Agent(bot)->Velocity();
  bigger->SetPosition({bot->Position().x, bigger->Position().y, bot->Position().z});
  w.Run(1);
  Vector3 after = BotWorld::Agent(bot)->Velocity();
  EXPECT_FALSE(std::isnan(after.x) || std::isnan(after.z));
  EXPECT_NEAR(after.x, v.x, 1e-4f);
  EXPECT_NEAR(after.z, v.z, 1e-4f);
  EXPECT_FALSE(std::isnan(bot->Position().x));
}

// A successful booster check leads into a chase of the booster, which the bot then takes.
TEST(BotDecisions, BoosterCheckChasesTheBooster) {
  BotWorld w;
  bt::Entity* bot = w.Bot(3, {30, 0, 15});
  bt::Ref<bt::Entity> booster = w.engine.GetScene().Instantiate(BonusPickups::Pickup(BonusType::speed), {30, 0, 25},
                                                                 bt::Quaternion::Identity());
  w.Item(AbductedItemType::human, 1, {30, 0, 6});  // nearer, but boosters are looked for first
  w.Land();
  BotDecisionHandler* brain = BotWorld::Brain(bot);
  ASSERT_TRUE(booster);
  EXPECT_EQ(&BotWorld::Data(bot)->CurrentTarget->GetEntity(), booster.Get());
  EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::chase);
  w.RunSeconds(3.0f);
  EXPECT_FALSE(booster) << "lifted";
  EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::stay) << "the chase succeeded";
}

// A hunt that fails releases its target only after the reset time (2 s); meanwhile the target
// is not chosen again, though it is the only prey in range.
struct HuntEnd {
  const char* name;
  bool targetGrows;  // else it flies off out of reach until the hunt time runs out
};

class HuntEnds : public ::testing::TestWithParam<HuntEnd> {};

TEST_P(HuntEnds, FailsAndReleasesTheTargetAfterTheResetTime) {
  BotWorld w;
  bt::Entity* bot = w.Bot(3, {30, 0, 15});
  bt::Entity* prey = w.Saucer(false, 2, {44, 0, 15});
  BotDecisionHandler* brain = BotWorld::Brain(bot);
  GlobalDataManager* data = BotWorld::Data(bot);
  w.StartRound();
  for (int frame = 0; frame < 200 && brain->CurrentActivity() != ActivityTypes::hunt; ++frame) w.Run(1);
  ASSERT_EQ(brain->CurrentActivity(), ActivityTypes::hunt);
  float huntStarted = w.engine.GetTime().SinceStart();
  if (GetParam().targetGrows) {
    prey->GetBehaviour<AbductedItem>()->SetMass(3);
  } else {
    // Out of the beam's reach: it keeps 30 units above the bot's own flight.
    prey->GetBehaviour<Player_Move>()->SetEnabled(false);
    prey->SetPosition(prey->Position() + Vector3{0, 30, 0});
    w.RunSeconds(2.5f);
    EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::hunt) << "within the hunt time";
  }
  while (brain->CurrentActivity() == ActivityTypes::hunt && w.engine.GetTime().SinceStart() < huntStarted + 5.0f) w.Run(1);
  EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::stay) << "the failure follow-up";
  if (!GetParam().targetGrows) {
    EXPECT_NEAR(w.engine.GetTime().SinceStart() - huntStarted, 3.0f, 0.1f);
  }
  EXPECT_EQ(data->LastTarget.Get(), prey->GetBehaviour<AbductedItem>());
  w.RunSeconds(1.5f);
  EXPECT_NE(brain->CurrentActivity(), ActivityTypes::hunt) << "not hunted again so soon";
  w.RunSeconds(1.0f);
  if (GetParam().targetGrows) EXPECT_EQ(data->LastTarget.Get(), nullptr) << "released after the reset time";
  else EXPECT_EQ(brain->CurrentActivity(), ActivityTypes::hunt) << "released after the reset time, and hunted again";
}

INSTANTIATE_TEST_SUITE_P(Bots, HuntEnds, ::testing::Values(HuntEnd{"TargetGrows", true}, HuntEnd{"TimeRunsOut", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BotDecisions, EndOfRoundDeactivatesTheBot) {
  BotWorld w;
  bt::Entity* bot = w.Bot(3, {30, 0, 15});
  w.Land();
  ASSERT_TRUE(BotWorld::Brain(bot)->IsActive());
  w.hub->OnEndGameAction.Raise();
  w.Run(1);
  EXPECT_FALSE(BotWorld::Brain(bot)->IsActive());
  EXPECT_FALSE(BotWorld::Agent(bot)->Enabled());
}

}  // namespace
