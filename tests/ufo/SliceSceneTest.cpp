/*
 * Boots the playable slice without a window of its own to watch, lets an autopilot play or simply
 * runs a few frames, and checks the state of the round. Equal seeds must give equal result lines,
 * so the simulation may depend on nothing but the seed and the fixed time step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Autopilot.h"
#include "ufo/UFO_SliceScene.h"

namespace {

// Failures come back as plain words. Two equal failures would pass the replay comparison, but they
// are not JSON, so the parse check then stops the test and prints them.
std::string AutoplayRound(uint64_t seed, float seconds) {
  bt::Engine engine(seed);
  if (!UFO_SliceScene::Boot(engine)) return "boot failed";
  if (!Player_Input::Instance()) return "no player";
  Player_Input::Instance()->GetEntity().AddBehaviour<UFO_Autopilot>();
  engine.RunSeconds(seconds, 1.0f / 60.0f);
  return UFO_Autopilot::ResultLine(engine, seed);
}

TEST(SliceScene, AutopilotRoundGrowsAndReplaysFromItsSeed) {
  std::string first = AutoplayRound(5, 20.0f);
  EXPECT_EQ(first, AutoplayRound(5, 20.0f));
  // The last argument turns exceptions off: bad text yields a discarded value instead.
  auto line = nlohmann::json::parse(first, nullptr, false);
  ASSERT_FALSE(line.is_discarded()) << first;
  EXPECT_EQ(line["seed"], 5);
  EXPECT_GT(line["level"].get<int>(), 2) << first;
  EXPECT_GT(line["score"].get<int>(), 10) << first;
  EXPECT_EQ(line["result"], "running");
}

TEST(SliceScene, RoundIsRunningOnTheTestGround) {
  bt::Engine engine(1);
  ASSERT_TRUE(UFO_SliceScene::Boot(engine));
  engine.RunFrames(5, 1.0f / 60.0f);
  ASSERT_TRUE(GameController::Instance());
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Start);
  // Five frames take about 0.08 seconds, so less than one second may be gone from the clock.
  EXPECT_GT(GameController::Instance()->RoundTime(), UFO_SliceScene::kRoundTime - 1.0f);
}

}  // namespace
