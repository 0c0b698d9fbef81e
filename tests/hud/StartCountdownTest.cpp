// The round's start countdown in the game scene itself: hidden in the menu, shown as the round
// starts, counting 3 (red), 2 (yellow), 1, "GO!" (green) at 1.3 counts per second of the frame
// step, then fading out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/PrefsScope.h"
#include "core/StartGameTimer.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "game/TownGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Shown {
  int frame;  // frames since the round started
  std::string text;
  bool operator==(const Shown&) const = default;
};

std::string Lamps(const Orbitra::TraficLights& lights) {
  std::string on;
  if (lights.Red->Enabled()) on += "R";
  if (lights.Yellow->Enabled()) on += "Y";
  if (lights.Green->Enabled()) on += "G";
  return on;
}

TEST(StartCountdown, EveryRoundOfTheGameSceneCountsInAsItStarts) {
  PrefsScope newPlayer;
  bt::LogCapture quiet;
  bt::Engine engine(3);
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{0, 0}, TownGame::RoundStart::FromMenu));
  engine.RunFrames(30, kFrame);
  auto* timer = engine.GetScene().FindObjectOfType<Orbitra::StartGameTimer>(true);
  ASSERT_NE(timer, nullptr) << "the HUD has the countdown";
  EXPECT_FALSE(timer->GetEntity().ActiveInHierarchy()) << "not in the menu";
  ASSERT_TRUE(timer->Lights.Red && timer->Lights.Yellow && timer->Lights.Green);
  bt::Text* number = timer->GetEntity().GetBehaviourInChildren<bt::Text>(true);
  ASSERT_NE(number, nullptr);

  EventManager::Instance()->OnGameStartedAction.Raise();
  EXPECT_TRUE(timer->GetEntity().ActiveInHierarchy());
  EXPECT_EQ(Lamps(timer->Lights), "") << "all lamps off as it is shown";

  // Each change of the display with the frame it came in: 3.5 - 1.3 x 1/60 per frame passes
  // 3, 2, 1 and 0 after 1, 24, 70 and 116 frames, and drops below 0 after 162.
  std::vector<Shown> changes;
  std::string last;
  for (int frame = 1; frame <= 240; ++frame) {
    engine.Frame(kFrame);
    std::string now = number->GetText() + ":" + Lamps(timer->Lights);
    if (now != last) changes.push_back({frame, now});
    last = now;
    if (frame == 160) {
      EXPECT_EQ(bt::PanelGroup::EffectiveAlpha(timer->GetEntity()), 1.0f) << "in full view until after GO!";
    }
  }
  EXPECT_EQ(changes, (std::vector<Shown>{{1, "3:R"}, {24, "2:Y"}, {70, "1:Y"}, {116, "GO!:G"}}));
  EXPECT_LT(timer->TimeForStart, 0.0f);
  EXPECT_EQ(bt::PanelGroup::EffectiveAlpha(timer->GetEntity()), 0.0f) << "faded out after GO!";
}

}  // namespace
