/*
 * Covers the daily reset clock, the tournament window and the game-mode switch, each in a
 * MetaWorld started at a fixed date and time. The series lives in the settings as a state and a
 * number of wins, while the manager says whether a round was just played and won. Tests set these
 * before the window is created, then run frames and read what its widgets show. State 0 is a
 * running series, 1 a loss without a reward, 2 a loss with one, 3 all five rounds won and 4 a
 * reward already claimed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "data/TournamentUIValuesDatabase.h"
#include "missions/MetaWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "tournament/TournamentManager.h"
#include "tournament/UIGameModeSwitcher.h"
#include "data/LocalizedTexts.h"
#include "tournament/UI_TournamentPanel.h"
#include "tournament/UI_TournamentTimer.h"
#include "game/MenuPanel.h"

namespace {

using metatest::At;
using metatest::MetaWorld;
using metatest::Text;
using Ravelin::CustomPrefs;

// ---- the reset clock ----------------------------------------------------------------------

TEST(UI_TournamentTimer, NextResetIsTheFirstLaterHourTodayOrTheFirstHourTomorrow) {
  struct Case {
    bt::DateTime now, next;
  };
  // With resets at 6 and 18, noon leads to 18 the same day and 19 to 6 the next day. Exactly 6
  // leads to 18, so a reset hour that has just come does not count as the next one. The last case
  // crosses the end of the year.
  const std::vector<int> hours = {6, 18};
  for (Case c : {Case{At(2026, 3, 5, 5), At(2026, 3, 5, 6)}, Case{At(2026, 3, 5, 12), At(2026, 3, 5, 18)},
                 Case{At(2026, 3, 5, 19), At(2026, 3, 6, 6)}, Case{At(2026, 3, 5, 6), At(2026, 3, 5, 18)},
                 Case{At(2026, 12, 31, 23, 59), At(2027, 1, 1, 6)}})
    EXPECT_EQ(Text(UI_TournamentTimer::NextResetTime(c.now, hours)), Text(c.next)) << Text(c.now);
}

struct ClockCase {
  const char* name;
  int day, hour;  // of March 2026 the stored reset; day 0 = absent, -1 = unreadable text
  // Whether the first frame must clear the series; it also decides whether the countdown shows,
  // since that is hidden once a new series runs.
  bool seriesReset;
};

class ResetClock : public ::testing::TestWithParam<ClockCase> {};

// The stored time and the series are set before the timer exists, so its first frame meets them as
// it would after a restart.
TEST_P(ResetClock, ResetsAPassedSeriesAndSetsTheNextResetTime) {
  MetaWorld w(At(2026, 3, 5, 12));
  if (GetParam().day > 0) CustomPrefs::SetString("TournamentsTime", Text(At(2026, 3, GetParam().day, GetParam().hour)));
  if (GetParam().day < 0) CustomPrefs::SetString("TournamentsTime", "later");
  // A finished series with three wins, so that a reset shows in both values and a kept series is
  // told apart from a cleared one.
  w.settings->TournamentState(2);
  CustomPrefs::SetInt("TournamentProgress", 3);
  bt::WidgetBuilder ui(w.engine.GetScene());
  bt::Entity* button = ui.AddRect(ui.AddCanvas("c", 0), "Tournament", {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* clock = button->AddBehaviour<UI_TournamentTimer>();
  clock->_timer = ui.AddLabel(button, "Timer", {0.5f, 0}, {0, 0}, {200, 40}, "");
  w.Run(1);
  EXPECT_EQ(w.settings->TournamentState(), GetParam().seriesReset ? 0 : 2);
  EXPECT_EQ(w.settings->TournamentProgress(), GetParam().seriesReset ? 0 : 3);
  // From noon the next reset is 18 in every case, whether the stored time was missing, passed,
  // unreadable, right or too far ahead.
  EXPECT_EQ(CustomPrefs::GetString("TournamentsTime"), Text(At(2026, 3, 5, 18)));
  EXPECT_EQ(clock->_timer->GetEntity().ActiveSelf(), !GetParam().seriesReset) << "counts down while a series is over";
  if (!GetParam().seriesReset) {
    // From 12:00 to 18:00 leaves six hours.
    EXPECT_EQ(clock->_timer->GetText(), "06:00:00");
  }
  // The reset hour comes while the menu is open.
  bt::Clock::SetNow(At(2026, 3, 5, 18, 0, 1));
  // The clock stands one second past the reset hour, so even a series kept until now is cleared,
  // and the stored time moves on to 6 the next morning.
  w.Run(1);
  EXPECT_EQ(w.settings->TournamentState(), 0);
  EXPECT_EQ(CustomPrefs::GetString("TournamentsTime"), Text(At(2026, 3, 6, 6)));
  EXPECT_FALSE(clock->_timer->GetEntity().ActiveSelf());
}

// Missing and unreadable times count as passed and clear the series. The 9th at 6 is more than
// three days ahead of noon on the 5th: the time is replaced, but the series stays.
INSTANTIATE_TEST_SUITE_P(
    Stored, ResetClock,
    ::testing::Values(ClockCase{"Absent", 0, 0, true}, ClockCase{"Passed", 5, 6, true},
                      ClockCase{"Unreadable", -1, 0, true}, ClockCase{"Ahead", 5, 18, false},
                      ClockCase{"MoreThanADayAheadIsSetAgain", 9, 6, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the window ---------------------------------------------------------------------------

struct TournamentWindow : ::testing::Test {
  bt::LogCapture quiet;  // the texts' table is not loaded here
  // Declared after the log capture, so the capture is in place while the world is built and until
  // it is gone.
  MetaWorld w{At(2026, 3, 5, 12)};
  // Null until Open runs. The scene owns the panel, so the pointer is stale once a test destroys
  // the panel or opens another.
  UI_TournamentPanel* panel = nullptr;
  bt::Entity* canvas = nullptr;

  TournamentWindow() {
    bt::WidgetBuilder ui(w.engine.GetScene());
    canvas = ui.AddCanvas("c", 0);
  }
  /// The series at `state` with `wins`; `after` says whether a tournament round was just played.
  void Open(int state, int wins, bool after = false, bool won = false) {
    // State, wins and round flags must be in place before the panel is instantiated, because the
    // look it opens with is worked out from them.
    w.settings->TournamentState(state);
    CustomPrefs::SetInt("TournamentProgress", wins);
    w.manager->IsTournament = after;
    w.manager->IsWin = won;
    panel = w.engine.GetScene().Instantiate(TournamentPanelTemplate::Panel(), canvas)->GetBehaviour<UI_TournamentPanel>();
    w.Run(1);
  }
  // An empty reference counts as not shown; a button under a hidden parent does too, since the
  // whole chain must be active.
  static bool Shown(const bt::Ref<bt::Button>& b) { return b && b->GetEntity().ActiveInHierarchy(); }
  // Lists the visible buttons in a fixed order, each followed by a space, so expected strings need
  // the same order and the trailing space, as in "claim reset-with-claim ".
  std::string Buttons() const {
    std::string shown;
    if (Shown(panel->_playButton)) shown += "play ";
    if (Shown(panel->_claimRewardButton)) shown += "claim ";
    if (Shown(panel->_resetWithClaimButton)) shown += "reset-with-claim ";
    if (Shown(panel->_resetSingleButton)) shown += "reset ";
    if (panel->_tournamentIndicator->ActiveInHierarchy()) shown += "indicator ";
    return shown;
  }
  /// Per round: 'v' a tick (won), 'x' a cross (lost), '.' not played.
  std::string Crosses() const {
    std::string shown;
    for (size_t i = 0; i < panel->_crossImages.size(); ++i) {
      const auto& cross = panel->_crossImages[i];
      // A cross counts only at full alpha and full size, so one still animating in is not reported
      // as 'x'. It is tested before the tick and wins if both are visible.
      bool crossed = cross->Alpha() == 1.0f && cross->GetEntity().LocalScale().x == 1.0f;
      shown += crossed ? 'x' : panel->m_TickImages[i]->Alpha() == 1.0f ? 'v' : '.';
    }
    return shown;
  }
  // One character per reward tier, for three, four and five wins in that order: '*' at full alpha,
  // '.' otherwise.
  std::string Tiers() const {
    std::string lit;
    for (const auto& tier : panel->_rewardsForPlacesCG) lit += tier->Alpha() == 1.0f ? '*' : '.';
    return lit;
  }
  // The plate's position as a share of the bar's width, which keeps the expected values
  // independent of the layout's size.
  float Marker() const {
    return panel->_plateImage->GetRectTransform().AnchoredPosition().x / panel->_progressImage->GetRectTransform().Size().x;
  }
  std::string PlayLabel() const { return panel->_playButton->GetEntity().GetBehaviourInChildren<bt::Text>()->GetText(); }
  // Runs until the opening animation ends, for at most 200 frames so that a stuck one cannot hang
  // the test. A failed assertion here returns only from this helper, and the calling test goes on.
  void Finish() {
    for (int i = 0; i < 200 && panel->Animating(); ++i) w.Run(1);
    ASSERT_FALSE(panel->Animating());
  }
};

// The expected strings use the formats of Buttons, Crosses and Tiers.
struct LookCase {
  const char* name;
  int state, wins;
  const char* buttons;
  const char* crosses;
  const char* tiers;
};

// The window fixture already brings the test base, so only the parameter interface is added; a
// second test base would make the conversion ambiguous.
class TournamentLook : public TournamentWindow, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TournamentLook, ButtonsCrossesAndTiersFollowTheSeries) {
  const LookCase& c = GetParam();
  Open(c.state, c.wins);
  EXPECT_EQ(Buttons(), c.buttons);
  EXPECT_EQ(Crosses(), c.crosses);
  EXPECT_EQ(Tiers(), c.tiers);
  // The goal while the series runs; when the next begins, in the window, once it is over.
  EXPECT_EQ(panel->m_Goal->ActiveSelf(), c.state == 0);
  // The reset timer sits beside the goal under the same parent, and exactly one of the two is
  // active.
  EXPECT_EQ(panel->m_Goal->Parent()->FindChild("ResetTimer")->ActiveSelf(), c.state != 0);
  EXPECT_FLOAT_EQ(panel->_progressImage->FillAmount(), 0.2f * static_cast<float>(c.wins));
  // Each of the five rounds takes a fifth of the bar and the marker stands in the middle of one:
  // two wins give 0.1 + 0.4 = 0.5. The cap at four keeps it at 0.9, in the last round, after the
  // fifth win.
  EXPECT_FLOAT_EQ(Marker(), 0.1f + 0.2f * static_cast<float>(std::min(c.wins, 4)));
  // No round was just played, so the buttons are usable at once without an animation.
  EXPECT_EQ(panel->_allButtonsCG->Alpha(), 1.0f);
  EXPECT_TRUE(panel->_allButtonsCG->Interactable());
  // The play button is offered only while the series runs, so its caption matters only there.
  if (c.state == 0) {
    EXPECT_EQ(PlayLabel(), c.wins > 0 ? "NEXT ROUND" : "PLAY TOURNAMENT");
  }
  std::vector<std::string> rewards;
  for (const auto& tier : panel->_rewardsForPlacesCG) rewards.push_back(tier->GetEntity().GetBehaviourInChildren<bt::Text>()->GetText());
  EXPECT_EQ(rewards, (std::vector<std::string>{"+200", "+350", "+600"}));
}

// The cross falls on the round after the last win, so a loss at two wins reads "vvx..". Fewer than
// three wins light no tier and offer a plain reset. A claimed series keeps its ticks and tier,
// with the indicator in place of the buttons.
INSTANTIATE_TEST_SUITE_P(
    States, TournamentLook,
    ::testing::Values(LookCase{"NewSeries", 0, 0, "play ", ".....", "..."},
                      LookCase{"RunningAtTwoWins", 0, 2, "play ", "vv...", "..."},
                      LookCase{"LostAtZero", 1, 0, "reset ", "x....", "..."},
                      LookCase{"LostAtTwo", 1, 2, "reset ", "vvx..", "..."},
                      LookCase{"LostAtThree", 2, 3, "claim reset-with-claim ", "vvvx.", "*.."},
                      LookCase{"LostAtFour", 2, 4, "claim reset-with-claim ", "vvvvx", ".*."},
                      LookCase{"WonAll", 3, 5, "claim ", "vvvvv", "..*"},
                      LookCase{"Claimed", 4, 5, "indicator ", "vvvvv", "..*"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each tier's word for its wins takes the plural form of its number: Russian three and four
// wins are ПОБЕДЫ, five are ПОБЕД; English says WINS for all three.
TEST_F(TournamentWindow, TierWordsTakeThePluralOfTheirWins) {
  struct Case {
    const char* language;
    const char* forms;
    std::vector<std::string> words;
  };
  for (const Case& c : {Case{"Russian", "{ПОБЕДА|ПОБЕДЫ|ПОБЕД}", {"ПОБЕДЫ", "ПОБЕДЫ", "ПОБЕД"}},
                        Case{"English", "{WIN|WINS}", {"WINS", "WINS", "WINS"}}}) {
    // The dictionary and its language are static, so they are set before the window opens and its
    // labels are filled.
    LocalizedTexts::CurrentDictionary = {{"{WIN|WINS}", c.forms}};
    LocalizedTexts::DictionaryLanguage = c.language;
    Open(0, 0);
    std::vector<std::string> words;
    for (const auto& tier : panel->_rewardsForPlacesCG)
      words.push_back(tier->GetEntity().FindChild("WinsLabel")->GetBehaviour<bt::Text>()->GetText());
    EXPECT_EQ(words, c.words) << c.language;
    // The panel for one language is removed, with a frame to complete it, before the next is
    // opened.
    w.engine.GetScene().Destroy(&panel->GetEntity());
    w.Run(1);
  }
  // These statics outlive the fixture; left as they are, they would change the texts in later
  // tests of the same process.
  LocalizedTexts::CurrentDictionary.clear();
  LocalizedTexts::DictionaryLanguage = "English";
}

// The settings already hold the fifth win when the window opens. It first shows four wins, a fill
// of 0.8, and animates to 1.0, with the buttons hidden and unusable until the end.
TEST_F(TournamentWindow, AWinFromFourFillsToFiveLightsTheFiveWinsTierAndOffersClaimOnly) {
  Open(3, 5, true, true);
  EXPECT_FALSE(w.manager->IsTournament) << "the flag is taken";
  EXPECT_FLOAT_EQ(panel->_progressImage->FillAmount(), 0.8f) << "starts from the wins before the round";
  EXPECT_EQ(panel->_allButtonsCG->Alpha(), 0.0f);
  EXPECT_FALSE(panel->_allButtonsCG->Interactable());
  Finish();
  EXPECT_FLOAT_EQ(panel->_progressImage->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(Marker(), 0.9f);
  EXPECT_EQ(Tiers(), "..*");
  EXPECT_EQ(Crosses(), "vvvvv") << "the fifth win ticked once filled";
  EXPECT_EQ(Buttons(), "claim ");
  EXPECT_EQ(panel->_allButtonsCG->Alpha(), 1.0f);
  EXPECT_EQ(panel->_currentRewardText->GetText(), "+600");
}

TEST_F(TournamentWindow, ALossAtThreeCrossesRoundFourOnlyAndLightsTheThreeWinsTier) {
  Open(2, 3, true, false);
  // The lost round is not crossed yet on opening; the cross comes with the animation. The fill
  // ends at 0.6, because a loss adds no win.
  EXPECT_EQ(Crosses(), "vvv..");
  Finish();
  EXPECT_EQ(Crosses(), "vvvx.") << "round five was never played";
  EXPECT_EQ(Tiers(), "*..");
  EXPECT_EQ(Buttons(), "claim reset-with-claim ");
  EXPECT_FLOAT_EQ(panel->_progressImage->FillAmount(), 0.6f);
}

TEST_F(TournamentWindow, AnimationOfNoLengthStillEndsOnTheFinalLook) {
  TournamentUIValuesDatabase& t = *w.manager->TournamentUIValuesDatabase;
  // All the delays and durations are zero and set before the panel opens. The cross, the button
  // and the group's alpha must still reach their final values.
  t.DelayBeforeStartFilling = t.CrossTimeToFill = t.CrossDelayToFill = t.DelayBeforeRewardFill = t.RewardTimeToFill =
      t.DelayBeforeShowButtons = t.TimeToShowButtons = t.ProgressTimeToFill = 0.0f;
  Open(1, 0, true, false);
  Finish();
  EXPECT_EQ(Crosses(), "x....");
  EXPECT_EQ(Buttons(), "reset ");
  EXPECT_EQ(panel->_allButtonsCG->Alpha(), 1.0f);
}

TEST_F(TournamentWindow, RightAfterTheFirstWinPlayReadsAsTheStartAndLaterAsTheNextRound) {
  Open(0, 1, true, true);
  Finish();
  EXPECT_EQ(PlayLabel(), "PLAY TOURNAMENT");
  EXPECT_FLOAT_EQ(panel->_progressImage->FillAmount(), 0.2f);
  // The round flag was taken when the window opened, so showing the panel again follows the plain
  // path, where one win reads as the next round.
  panel->SetAndShowPanel();
  EXPECT_EQ(PlayLabel(), "NEXT ROUND");
}

// Zero gems marks a case where nothing may be claimed; the test derives the expected state and
// event count from it.
struct ClaimCase {
  const char* name;
  int state, wins, gems;
};

class TournamentClaim : public TournamentWindow, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TournamentClaim, PaysByWinsOnlyInAClaimableStateAndOnlyOnce) {
  const ClaimCase& c = GetParam();
  Open(c.state, c.wins);
  // Called directly, because in some of these states the claim button is hidden. The second call
  // must add nothing: three wins pay 200, not 400, since the first call moved the series to state
  // 4.
  panel->ClaimReward();
  panel->ClaimReward();
  EXPECT_EQ(w.Gems(), c.gems);
  EXPECT_EQ(w.settings->TournamentState(), c.gems > 0 ? 4 : c.state);
  EXPECT_EQ(w.services->analytics->CountOf("tournament_reward"), c.gems > 0 ? 1 : 0);
  if (c.gems > 0) {
    EXPECT_EQ(Buttons(), "indicator ");
  }
}

// A running series with three wins pays nothing although a loss at three pays 200: the state
// decides whether to pay, and the wins decide how much.
INSTANTIATE_TEST_SUITE_P(
    States, TournamentClaim,
    ::testing::Values(ClaimCase{"LostAtThree", 2, 3, 200}, ClaimCase{"LostAtFour", 2, 4, 350},
                      ClaimCase{"WonAll", 3, 5, 600}, ClaimCase{"Running", 0, 3, 0}, ClaimCase{"LostEarly", 1, 2, 0},
                      ClaimCase{"AlreadyClaimed", 4, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TournamentWindow, ANewSeriesForAWatchedVideoOnly) {
  Open(2, 4);
  w.services->network->rewardedReady = true;
  panel->_resetWithClaimButton->Press();
  ASSERT_EQ(w.services->network->Count("show rewarded"), 1);
  // The video closes without a reward. Running past the late-reward wait shows that the series is
  // kept even after the time in which a late reward could still count.
  w.services->network->listener->OnRewardedHidden();
  w.RunSeconds(Ravelin::AdsManager::kLateRewardWait + 0.2f);
  EXPECT_EQ(w.settings->TournamentState(), 2);
  EXPECT_EQ(w.settings->TournamentProgress(), 4);

  w.services->network->rewardedReady = true;
  panel->_resetWithClaimButton->Press();
  w.services->network->WatchRewarded();
  w.Run(2);
  EXPECT_EQ(w.settings->TournamentState(), 0);
  EXPECT_EQ(w.settings->TournamentProgress(), 0);
  EXPECT_EQ(w.services->analytics->CountOf("tournament_reset"), 1);
  EXPECT_EQ(Buttons(), "play ");
  EXPECT_EQ(w.Gems(), 0) << "a reset pays nothing";
}

TEST_F(TournamentWindow, PlayFromTheMenuStartsATournamentRoundAndBackShowsTheMenuAgain) {
  MenuPanel* menu = MenuTemplates::Build(*canvas);
  w.Run(1);
  std::vector<GameUIState> asked;
  w.hub->OnGameUIStateChange.Subscribe(&asked, [&](GameUIState s) { asked.push_back(s); });
  // Back comes first, then play. Both must bring the menu back and remove the window, so each pass
  // looks up a fresh panel.
  for (bool play : {false, true}) {
    menu->ShowTournament();
    EXPECT_FALSE(menu->_menuPanel->ActiveSelf());
    w.Run(1);
    panel = w.engine.GetScene().FindObjectOfType<UI_TournamentPanel>();
    ASSERT_TRUE(panel);
    (play ? panel->_playButton : panel->_backButton)->Press();
    w.Run(1);
    EXPECT_TRUE(menu->_menuPanel->ActiveSelf());
    EXPECT_EQ(w.engine.GetScene().FindObjectOfType<UI_TournamentPanel>(), nullptr);
  }
  // A single entry: leaving by back asks for no state change, and only play asks for the game.
  EXPECT_EQ(asked, std::vector<GameUIState>{GameUIState::game});
  EXPECT_TRUE(w.manager->IsTournament);
}

// ---- the game-mode switch -----------------------------------------------------------------

// The player state plays hard whatever is stored: a press stores the choice and tells the hub,
// and the switch keeps showing the mode played; the press still shows: the knob nudges towards
// off and springs back, and the caption says the mode is always on for a moment.
TEST(UIGameModeSwitcher, ShowsTheModePlayedAndAPressStoresTheOtherModeAndTellsTheHub) {
  MetaWorld w(At(2026, 3, 5, 12));
  int changes = 0;
  w.hub->OnGameModeChangeAction.Subscribe(&changes, [&] { ++changes; });
  bt::WidgetBuilder ui(w.engine.GetScene());
  UIGameModeSwitcher* switcher = GameModeSwitcherTemplate::Build(ui.AddCanvas("c", 0), {0.5f, 0.5f}, {0, 0});
  w.Run(1);
  EXPECT_TRUE(switcher->animator->GetBool("IsHard")) << "the player state reports hard";
  w.Run(10);  // the knob has slid to on
  bt::Entity* knob = switcher->GetEntity().FindChild("Knob");
  // Taken from the settled knob instead of a fixed figure, so the later checks compare against the
  // layout's own position.
  const float on = knob->LocalPosition().x;
  ASSERT_GT(on, 0.0f) << "knob right: on";
  EXPECT_FALSE(switcher->NoteShown());
  switcher->button->Press();
  // The knob is back in place by the end of the 30 frames, so its lowest position is tracked frame
  // by frame; a single reading afterwards would miss the nudge.
  float least = on;
  for (int i = 0; i < 30; ++i) {
    w.Run(1);
    least = std::min(least, knob->LocalPosition().x);
  }
  // The default of -1 tells a stored 0 apart from nothing stored.
  EXPECT_EQ(CustomPrefs::GetInt("GameMode", -1), 0);
  EXPECT_TRUE(switcher->animator->GetBool("IsHard")) << "the game still plays hard";
  EXPECT_LT(least, on - 20.0f) << "the knob nudged towards off";
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, on) << "and sprang back: on";
  EXPECT_TRUE(switcher->NoteShown());
  EXPECT_FALSE(switcher->caption->ActiveSelf());
  EXPECT_EQ(changes, 1);
  // Turns the note's seconds into frames at 60 a second, with ten more as a margin.
  w.Run(static_cast<int>(switcher->noteSeconds * 60.0f) + 10);
  EXPECT_FALSE(switcher->NoteShown()) << "the note goes after a moment";
  EXPECT_TRUE(switcher->caption->ActiveSelf());
}

}  // namespace
