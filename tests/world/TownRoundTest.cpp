#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boosters/DestroyBonusCollider.h"
#include "boosters/PlayerStartBonuses.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PrefsScope.h"
#include "game/RoundReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/Player_AbductionCollider.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Autopilot.h"
#include "game/TownGame.h"

namespace {

// A new player's round on the first town with the autopilot flying: its result line after
// `seconds`.
std::string PlayRound(uint64_t seed, float seconds) {
  PrefsScope newPlayer;
  bt::LogCapture quiet;
  bt::Engine engine(seed);
  if (!TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0})) return "no boot";
  UFO_Autopilot::FlyEveryPlayer();
  engine.RunSeconds(seconds, 1.0f / 60.0f);
  if (!Player_Input::Instance()) return "no player";
  return RoundReport::Instance() ? RoundReport::Instance()->Line() : "no report";
}

TEST(TownRound, TheSameSeedReplaysTheSameRoundWhichEndsAtItsTime) {
  std::string first = PlayRound(5, 95.0f);
  EXPECT_EQ(first, PlayRound(5, 95.0f));
  // Over by its time: run out, or won early by taking every rival.
  bool ended = first.find("\"result\":\"time_out\"") != std::string::npos ||
               first.find("\"result\":\"kill_all\"") != std::string::npos;
  EXPECT_TRUE(ended) << first;
  EXPECT_NE(first.find("\"human\":"), std::string::npos) << "people were abducted: " << first;
}

}  // namespace

namespace {

// Round after round in one run, as the round-end screen's "continue" does: the game scene is
// loaded anew and nothing of the old round may stay subscribed to the long-lived hub.
TEST(TownRound, ReloadedRoundsLeaveNothingOfTheOldRoundSubscribed) {
  bt::LogCapture quiet;
  bt::Engine engine(9);
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0}));
  EventManager* hub = EventManager::Instance();
  ASSERT_NE(hub, nullptr);
  UFO_Autopilot::FlyEveryPlayer();
  size_t tickersOfFirstRound = 0;
  for (int round = 0; round < 3; ++round) {
    // Counted once every bot is placed, before the round has taken anything that ticks.
    engine.RunSeconds(0.3f, 1.0f / 60.0f);
    ASSERT_NE(Player_Input::Instance(), nullptr) << "round " << round;
    size_t tickers = hub->OnUpdate.Count() + hub->OnFixedUpdate.Count() + hub->OnLateUpdate.Count();
    if (round == 0) tickersOfFirstRound = tickers;
    EXPECT_EQ(tickers, tickersOfFirstRound) << "round " << round << " ticks more behaviours than the first";
    engine.RunSeconds(15.0f, 1.0f / 60.0f);
    bt::Ref<bt::Entity> oldPlayer(&Player_Input::Instance()->GetEntity());
    hub->OnReloadSceneAction.Raise();
    engine.RunFrames(3, 1.0f / 60.0f);  // the load completes at a frame's end
    EXPECT_FALSE(oldPlayer) << "round " << round << ": the old saucer went with its scene";
    EXPECT_EQ(EventManager::Instance(), hub) << "the hub outlives the reload";
  }
}

}  // namespace

namespace {

// The rivals of a round: every bot placed is reported, and none stands about.
TEST(TownRound, BotsAreReportedAndKeepMoving) {
  std::string line = PlayRound(8, 60.0f);
  nlohmann::json result = nlohmann::json::parse(line, nullptr, false);
  ASSERT_TRUE(result.is_object()) << line;
  EXPECT_EQ(result["saucers"], 4) << "the first town's three bots and the player";
  ASSERT_EQ(result["bots"].size(), 3u) << line;
  for (const auto& bot : result["bots"]) {
    for (const char* field : {"name", "difficulty", "size_level", "score", "kills", "alive", "idle_max_s"})
      EXPECT_TRUE(bot.contains(field)) << field;
    EXPECT_LT(bot["idle_max_s"].get<double>(), 3.0) << bot.dump();
    EXPECT_GT(bot["score"].get<int>(), 0) << "it abducted something: " << bot.dump();
  }
  EXPECT_TRUE(result.contains("bot_kills"));
}

// The game's own saucers carry the boosters' parts, and their beams can give a taken booster
// its effect: the laser's range on every saucer, the beginner's bonus on the player's.
TEST(TownRound, EverySaucerCarriesTheBoosterParts) {
  PrefsScope newPlayer;
  bt::LogCapture quiet;
  bt::Engine engine(5);
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0}));
  engine.RunSeconds(3.0f, 1.0f / 60.0f);
  std::vector<bt::Entity*> saucers = engine.GetScene().FindAllWithTag("Bot");
  ASSERT_EQ(saucers.size(), 3u) << "the first town's bots";
  ASSERT_NE(Player_Input::Instance(), nullptr);
  bt::Entity& player = Player_Input::Instance()->GetEntity();
  saucers.push_back(&player);
  for (bt::Entity* saucer : saucers) {
    EXPECT_NE(saucer->GetBehaviourInChildren<DestroyBonusCollider>(true), nullptr) << saucer->Name();
    auto* beam = saucer->GetBehaviourInChildren<Player_AbductionCollider>(true);
    ASSERT_NE(beam, nullptr) << saucer->Name();
    EXPECT_NE(beam->Boosters, nullptr) << saucer->Name();
  }
  EXPECT_NE(player.GetBehaviour<PlayerStartBonuses>(), nullptr);
}

// Saucers hover level when they arrive, and the town's rim holds the player's saucer.
TEST(TownRound, SaucersStartLevelAndStayInsideTheTown) {
  bt::LogCapture quiet;
  bt::Engine engine(4);
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0}));
  engine.RunSeconds(2.0f, 1.0f / 60.0f);
  Player_Input* input = Player_Input::Instance();
  ASSERT_NE(input, nullptr);
  bt::Entity& saucer = input->GetEntity();
  EXPECT_LT(bt::Quaternion::Angle(saucer.Rotation(), bt::Quaternion::Identity()), 0.01f) << "no forward tilt";
  auto bounds = Chunks_Generator::TownBounds();
  ASSERT_TRUE(bounds);
  for (bt::Vector3 heading : {bt::Vector3{-1, 0, 0}, bt::Vector3{0, 0, 1}, bt::Vector3{1, 0, -1}}) {
    input->SetJoyDirection(heading);
    engine.RunSeconds(12.0f, 1.0f / 60.0f);
    bt::Vector3 p = saucer.Position();
    EXPECT_GE(p.x, bounds->first.x);
    EXPECT_LE(p.x, bounds->second.x);
    EXPECT_GE(p.z, bounds->first.z);
    EXPECT_LE(p.z, bounds->second.z);
  }
}

}  // namespace
