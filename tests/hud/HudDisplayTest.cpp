/*
 * Checks what the in-round HUD draws: the leaderboard's lines, the round clock, the kill counter,
 * and the game panel with its layout. The tests build a HudRound, add widgets to its scene, drive
 * them through events or scores, and read texts, colours and rectangles back. The leaderboard
 * tests keep one order: add saucers, run a frame so the board learns of them, start its updates,
 * then refresh before reading. The clock and the counter are read straight after Raise, with no
 * frame between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/GamePanel.h"
#include "hud/HudFixture.h"
#include "hud/HudTemplates.h"
#include "hud/UI_KillCounter.h"
#include "hud/UI_KillFeed.h"
#include "hud/UI_LeaderboardLine.h"
#include "hud/UI_LeaderboardLogic.h"
#include "hud/UI_RoundTimer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/input/Input.h"

namespace {

using hudtest::HudRound;

// A HudRound with the leaderboard display on a canvas. The base is constructed first, so the hub,
// the round and the board exist before the display is instantiated.
struct Display : HudRound {
  UI_LeaderboardLogic* display = nullptr;

  Display() {
    bt::Entity* canvas = engine.GetScene().CreateEntity("Canvas");
    canvas->AddBehaviour<bt::Canvas>();
    display = engine.GetScene().Instantiate(HudTemplates::LeaderboardDisplay(), canvas)
                  ->GetBehaviourInChildren<UI_LeaderboardLogic>();
    Run(1);
  }
  UI_LeaderboardLine* Line(size_t i) const { return display->Lines[i].Get(); }
  bool Shown(size_t i) const { return Line(i)->GetEntity().ActiveInHierarchy(); }
  std::string Texts(size_t i) const {
    return Line(i)->Place->GetText() + " " + Line(i)->Name->GetText() + " " + Line(i)->Score->GetText();
  }
};

TEST(UI_LeaderboardLogic, FourLinesWithAGapAboveThePlayersOwnLine) {
  Display d;
  std::vector<Player_ColliderManager*> saucers;
  // Scores fall by ten from A's 90 to I's 10. Index 6 is the player, G, with 90 - 60 = 30, which
  // puts it seventh and outside the top three.
  for (int i = 0; i < 9; ++i)
    saucers.push_back(d.Saucer(std::string(1, static_cast<char>('A' + i)), 90 - 10 * i, i == 6));
  d.Run(1);
  d.board->StartUpdateLeaderBoard();
  d.Refresh();
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(d.Shown(i)) << "line " << i;
  EXPECT_EQ(d.Texts(0), "1. A 90");
  EXPECT_EQ(d.Texts(3), "7. G 30");

  // The gap sits between the third line and the player's, with its plate off.
  bt::Entity& lines = d.display->GetEntity();
  std::vector<std::string> order;
  for (bt::Entity* child : lines.Children()) order.push_back(child->Name());
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[3], "space");
  bt::Entity* space = lines.Children()[3];
  EXPECT_FALSE(space->GetBehaviourInChildren<bt::UIImage>(true)->Enabled());
  EXPECT_FALSE(space->GetBehaviour<UI_LeaderboardLine>()->Enabled());
  float top2 = d.Line(2)->GetEntity().GetBehaviour<bt::RectTransform>()->AnchoredPosition().y;
  float top3 = d.Line(3)->GetEntity().GetBehaviour<bt::RectTransform>()->AnchoredPosition().y;
  float gap = space->GetBehaviour<bt::RectTransform>()->Height();
  // Going down the list lowers y, so the difference is positive. It must cover one line's height
  // plus the spacer's; the 0.01 absorbs float rounding, as an exact fit would otherwise fail the
  // strict comparison.
  EXPECT_GT(top2 - top3, d.Line(2)->GetEntity().GetBehaviour<bt::RectTransform>()->Height() + gap - 0.01f);

  // Each line is 10 units narrower than the one above.
  float full = d.Line(0)->GetEntity().GetBehaviour<bt::RectTransform>()->Width();
  for (size_t i = 1; i < 4; ++i)
    EXPECT_FLOAT_EQ(d.Line(i)->GetEntity().GetBehaviour<bt::RectTransform>()->Width(), full - 10.0f * static_cast<float>(i));

  // Colours: a bot in its own colour on the dark plate, the player's line turned round.
  UI_LeaderboardLine* bot = d.Line(0);
  UI_LeaderboardLine* mine = d.Line(3);
  const LeaderBoardItem& botItem = d.published.back()[0];
  // The published list has four entries here, so the player's seventh place is at index 3,
  // matching the display's fourth line.
  const LeaderBoardItem& myItem = d.published.back()[3];
  EXPECT_EQ(bot->Name->GetColor(), botItem.PlayerColor);
  EXPECT_EQ(bot->Background->GetColor(), bot->BotBackColor);
  EXPECT_EQ(mine->Score->GetColor(), mine->PlayerTextColor);
  EXPECT_EQ(mine->Background->GetColor(), myItem.PlayerColor);

  // Saucers abducted until two remain: every line without an entry hides.
  for (int i : {0, 1, 2, 3, 4, 5, 8}) d.engine.GetScene().Destroy(&saucers[static_cast<size_t>(i)]->GetEntity());
  // The frame takes the destroyed saucers off the board. G with 30 and H with 20 remain.
  d.Run(1);
  d.board->StartUpdateLeaderBoard();  // counts the two left as the round's start: no win yet
  d.Refresh();
  EXPECT_TRUE(d.Shown(0));
  EXPECT_TRUE(d.Shown(1));
  EXPECT_FALSE(d.Shown(2));
  EXPECT_FALSE(d.Shown(3)) << "the player's old fourth line must not stay";
  EXPECT_EQ(d.Texts(0), "1. G 30");
}

// The fourth line is for a player outside the top three. Here the player is third with 10, so C
// with 5 gets no line although it is on the board.
TEST(UI_LeaderboardLogic, ThePlayerThirdHidesTheFourthLine) {
  Display d;
  d.Saucer("A", 30);
  d.Saucer("B", 20);
  d.Saucer("P", 10, true);
  d.Saucer("C", 5);
  d.Run(1);
  d.board->StartUpdateLeaderBoard();
  d.Refresh();
  EXPECT_TRUE(d.Shown(2));
  EXPECT_FALSE(d.Shown(3));
  EXPECT_EQ(d.Texts(2), "3. P 10");
}

struct ClockCase {
  const char* label;
  float seconds;
  const char* shown;
};

class ClockFormat : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockFormat, MinutesAndTwoDigitSeconds) { EXPECT_EQ(UI_RoundTimer::Format(GetParam().seconds), GetParam().shown); }

// Fractions are cut, not rounded: 75.8 s is one minute and 15 s, and 59.99 s stays at 0:59 instead
// of turning to 1:00. A time slightly below zero reads 0:00.
INSTANTIATE_TEST_SUITE_P(Times, ClockFormat,
                         ::testing::Values(ClockCase{"TwoMinutes", 120.0f, "2:00"}, ClockCase{"Truncated", 75.8f, "1:15"},
                                           ClockCase{"LeadingZero", 9.5f, "0:09"}, ClockCase{"JustUnder", 59.99f, "0:59"},
                                           ClockCase{"TenMinutes", 600.0f, "10:00"}, ClockCase{"Last", 0.98f, "0:00"},
                                           ClockCase{"Overrun", -0.01f, "0:00"}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.label); });

// Raises the round's time event directly, so the values can jump without running frames. The
// colour change lies between 6.5 s and 5.9 s.
TEST(UI_RoundTimer, TurnsToTheEndColourAndFreezesAfterTheLastSecond) {
  HudRound r;
  bt::Entity* e = r.engine.GetScene().CreateEntity("Clock");
  auto* text = e->AddBehaviour<bt::Text>();
  auto* clock = e->AddBehaviour<UI_RoundTimer>();
  clock->text = text;
  clock->StandartColor = bt::Color::White();
  clock->EndColor = bt::Color::Red();
  r.Run(1);
  EXPECT_EQ(text->GetColor(), bt::Color::White());
  r.round->RoundTimeChange.Raise(120.0f);
  EXPECT_EQ(text->GetText(), "2:00");
  r.round->RoundTimeChange.Raise(6.5f);
  EXPECT_EQ(text->GetColor(), bt::Color::White());
  r.round->RoundTimeChange.Raise(5.9f);
  EXPECT_EQ(text->GetText(), "0:05");
  EXPECT_EQ(text->GetColor(), bt::Color::Red());
  r.round->RoundTimeChange.Raise(0.98f);
  EXPECT_EQ(text->GetText(), "0:00");
  // A clock still following the event would now read 0:30. The value below one second was the last
  // it accepted.
  r.round->RoundTimeChange.Raise(30.0f);
  EXPECT_EQ(text->GetText(), "0:00") << "no update after the last second";
}

TEST(UI_KillCounter, KeepsItsFirstTextUntilThePlayersFirstKill) {
  HudRound r;
  bt::Entity* e = r.engine.GetScene().CreateEntity("Kills");
  auto* text = e->AddBehaviour<bt::Text>("-");
  e->AddBehaviour<UI_KillCounter>()->text = text;
  r.Run(1);
  // Changing the number alone leaves the text as it was; the counter picks it up when the player's
  // kill event is raised.
  r.round->KillCount = 2;
  EXPECT_EQ(text->GetText(), "-");
  r.hub->OnPlayerEatAction.Raise();
  EXPECT_EQ(text->GetText(), "2");
}

TEST(GamePanel, MakesTheLeaderboardAtTheStartAndRemovesItOnReload) {
  HudRound r;
  bt::Entity* panelEntity = HudTemplates::BuildGameHud(r.engine.GetScene());
  auto* panel = panelEntity->GetBehaviour<GamePanel>();
  r.round->RoundTimeStart = 120.0f;
  r.Run(1);
  EXPECT_EQ(panel->LeaderBoard(), nullptr);
  EXPECT_EQ(panelEntity->GetBehaviour<bt::PanelGroup>()->Alpha(), 0.0f) << "hidden before the round";
  r.hub->OnGameStartedAction.Raise();
  ASSERT_NE(panel->LeaderBoard(), nullptr);
  EXPECT_EQ(panelEntity->GetBehaviour<bt::PanelGroup>()->Alpha(), 1.0f);
  EXPECT_EQ(panel->LeaderBoard()->Parent(), panelEntity);
  r.hub->OnReloadSceneAction.Raise();
  EXPECT_EQ(panel->LeaderBoard(), nullptr);
}

// The kill line sits centred under the clock between the leaderboard and the counters, clear of
// every panel the HUD keeps clear, on a wide screen and on a phone held upright.
TEST(GamePanel, KillLineStaysClearOfTheClockLeaderboardAndCounters) {
  for (bt::Vector2 screen : {bt::Vector2{1280, 720}, bt::Vector2{720, 1280}, bt::Vector2{1920, 1080}}) {
    HudRound r;
    // Set before the HUD is built and its frame run, so that the rectangles read below are laid
    // out for this screen.
    r.engine.Service<bt::Input>().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    bt::Entity* panel = HudTemplates::BuildGameHud(r.engine.GetScene());
    r.hub->OnGameStartedAction.Raise();
    r.Run(1);
    const bt::UISystem& ui = r.engine.Service<bt::UISystem>();
    auto* feed = panel->GetBehaviourInChildren<UI_KillFeed>();
    ASSERT_NE(feed, nullptr);
    const bt::Rect lines = ui.ScreenRect(*feed->GetEntity().GetBehaviour<bt::RectTransform>());
    EXPECT_GE(lines.width, 0.2f * screen.x) << screen.x << "x" << screen.y << ": room for two names";
    auto* clock = panel->FindChild("RoundTimer");
    ASSERT_NE(clock, nullptr);
    const bt::Rect clockRect = ui.ScreenRect(*clock->GetBehaviour<bt::RectTransform>());
    EXPECT_NEAR(lines.x + lines.width * 0.5f, clockRect.x + clockRect.width * 0.5f, 1.0f)
        << screen.x << "x" << screen.y << ": centred under the clock";
    const std::vector<bt::Rect> clear = ui.KeepClearRects();
    // Guards the loop below, which would pass without checking anything if no panel were
    // registered.
    EXPECT_GE(clear.size(), 4u) << "the clock, the leaderboard and the two counters";
    for (const bt::Rect& panelRect : clear) {
      // Two rectangles are apart when one ends at or before the other's start on either axis, so
      // touching edges pass. For example, a kill line starting at x = 300 clears a panel spanning
      // 0 to 300.
      const bool apart = lines.x >= panelRect.x + panelRect.width || panelRect.x >= lines.x + lines.width ||
                         lines.y >= panelRect.y + panelRect.height || panelRect.y >= lines.y + lines.height;
      EXPECT_TRUE(apart) << screen.x << "x" << screen.y << ": the kill line (" << lines.x << ", " << lines.y << ", "
                         << lines.width << " x " << lines.height << ") overlaps a panel at (" << panelRect.x << ", "
                         << panelRect.y << ", " << panelRect.width << " x " << panelRect.height << ")";
    }
  }
}

}  // namespace
