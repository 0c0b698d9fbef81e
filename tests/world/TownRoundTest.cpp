#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/Player_Input.h"
#include "ufo/UFO_Autopilot.h"
#include "world/TownGame.h"

namespace {

// A round on the first town with the autopilot flying: its result line after `seconds`.
std::string PlayRound(uint64_t seed, float seconds) {
  bt::LogCapture quiet;
  bt::Engine engine(seed);
  if (!TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0})) return "no boot";
  if (!Player_Input::Instance()) return "no player";
  Player_Input::Instance()->GetEntity().AddBehaviour<UFO_Autopilot>();
  engine.RunSeconds(seconds, 1.0f / 60.0f);
  return UFO_Autopilot::ResultLine(engine, seed);
}

TEST(TownRound, TheSameSeedReplaysTheSameRoundWhichEndsAtItsTime) {
  std::string first = PlayRound(5, 95.0f);
  EXPECT_EQ(first, PlayRound(5, 95.0f));
  EXPECT_NE(first.find("\"result\":\"time_out\""), std::string::npos) << first;
  EXPECT_NE(first.find("\"human\":"), std::string::npos) << "people were abducted: " << first;
}

}  // namespace
