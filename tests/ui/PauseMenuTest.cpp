/*
 * Drives the pause overlay over a real round through key presses, button presses and application
 * focus events. The fixture inherits the engine, hub, round and revive offer from RevivableRound
 * and adds the menu. A test calls Start to get a running round, acts, then compares the time scale
 * and the round's remaining time. Time scale is shared with the revive offer, so the tests also
 * check which of the two holds the pause.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "progression/RevivePanelTemplate.h"
#include "progression/UI_RevivePanel.h"
#include "services/Cheat.h"
#include "core/Settings.h"
#include "ui/PauseMenu.h"
#include "ui/SettingsPanel.h"
#include "progression/RevivableRound.h"
#include "core/CustomPrefs.h"
#include "platform/clock/Clock.h"

namespace {

// A running round of a minute with the revive offer and the pause overlay.
class Pause : public ::testing::Test, protected RevivableRound {
 protected:
  // The base class is constructed first, so the engine already exists here. The menu is built
  // before Ready completes the round's setup.
  Pause() {
    menu = PauseMenu::Build(engine.GetScene());
    Ready();
  }
  // Raising the event alone is not the whole start: one frame runs so that the round is under way
  // before a test acts.
  void Start() {
    hub->OnGameStartedAction.Raise();
    engine.RunFrames(1, kFrame);
  }
  // Down and up are both fed before the frame, so a single frame sees one complete key press and
  // no key stays held for the next call.
  void Press(bt::Key key) {
    engine.Service<bt::Input>().FeedKeyDown(key);
    engine.Service<bt::Input>().FeedKeyUp(key);
    engine.RunFrames(1, kFrame);
  }
  bool Shown() const { return menu->_panel->ActiveInHierarchy(); }
  // Card and settings are two views inside the same panel. Both helpers require the panel to be
  // shown, so with the overlay closed both are false.
  bool CardShown() const { return Shown() && menu->_card->ActiveInHierarchy(); }
  bool SettingsShown() const { return Shown() && menu->_settingsPanel->GetEntity().ActiveInHierarchy(); }

  PauseMenu* menu = nullptr;
};

TEST_F(Pause, EscapeStopsTheClockAndResumeContinuesIt) {
  Start();
  EXPECT_FALSE(Shown());
  Press(bt::Key::Escape);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  // Read after the pause took effect. The three seconds that follow must leave it exactly equal,
  // not merely close.
  const float left = round->RoundTime();
  engine.RunSeconds(3.0f, kFrame);
  EXPECT_EQ(round->RoundTime(), left) << "the clock stands still while paused";

  menu->_resumeButton->Press();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  engine.RunSeconds(2.0f, kFrame);
  // The three paused seconds must not be charged on resume: only the two seconds run afterwards
  // are missing from the clock.
  EXPECT_NEAR(round->RoundTime(), left - 2.0f, 1e-3f) << "the round runs on from where it stopped";
  EXPECT_FALSE(round->IsGameFinished());
}

// Settings swap the card for the switches over the same paused round; back or Escape brings
// the card again, P resumes from either, and the next pause opens on the card.
TEST_F(Pause, SettingsOpenOverThePausedRoundAndComeBack) {
  auto* settings = engine.GetScene().CreateEntity("Settings")->AddBehaviour<Orbitra::Settings>();
  Start();
  Press(bt::Key::Escape);
  const float left = round->RoundTime();
  menu->_settingsButton->Press();
  ASSERT_TRUE(SettingsShown());
  EXPECT_FALSE(CardShown());
  const bool sound = settings->Sound();
  engine.RunFrames(1, kFrame);  // the switches take presses from their first frame
  menu->_settingsPanel->_soundButton->Press();
  EXPECT_NE(settings->Sound(), sound) << "the switch acts at once";
  // Losing focus is itself a reason to pause, so here it arrives while the round is already paused
  // and must not bring the card back.
  engine.SendApplicationFocus(false);
  engine.RunSeconds(2.0f, kFrame);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(round->RoundTime(), left) << "still paused under the settings";
  EXPECT_TRUE(SettingsShown()) << "focus loss leaves the settings open";

  menu->_settingsPanel->_backButton->Press();
  EXPECT_TRUE(CardShown());
  EXPECT_FALSE(SettingsShown());
  menu->_settingsButton->Press();
  Press(bt::Key::Escape);
  EXPECT_TRUE(CardShown()) << "Escape is back from the settings";
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);

  // P is pressed from the settings view and not from the card. It closes the whole overlay, where
  // Escape would only go one view back.
  menu->_settingsButton->Press();
  Press(bt::Key::P);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  Press(bt::Key::P);
  EXPECT_TRUE(CardShown()) << "the next pause opens on the card";
}

TEST_F(Pause, PTogglesAndFocusLossOrMinimisingPause) {
  Start();
  Press(bt::Key::P);
  EXPECT_TRUE(Shown());
  Press(bt::Key::P);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);

  engine.SendApplicationFocus(false);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  // Only losing focus acts; regaining it changes nothing, so the round does not run on before the
  // player is ready.
  engine.SendApplicationFocus(true);
  EXPECT_TRUE(Shown()) << "coming back waits for the player's resume";
  Press(bt::Key::Escape);
  EXPECT_FALSE(Shown());

  engine.SendApplicationPause(true);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
}

TEST_F(Pause, NoPauseOutsideARunningRound) {
  Press(bt::Key::Escape);
  EXPECT_FALSE(Shown()) << "before the round starts";
  Start();
  // The overlay needs a running round, so both triggers, key and focus loss, are tried again after
  // the end.
  round->ForceEndGame(false);
  engine.RunFrames(1, kFrame);
  Press(bt::Key::Escape);
  engine.SendApplicationFocus(false);
  EXPECT_FALSE(Shown()) << "after the round ended";
}

// The revive offer holds its own pause: the overlay neither opens over it nor lifts it.
TEST_F(Pause, TheReviveOffersPauseIsLeftAlone) {
  Start();
  // A rewarded ad is made available before the player is eaten, and the assertion below makes sure
  // the offer really opened.
  services.network->rewardedReady = true;
  hub->OnPlayerWasEatedAction.Raise();
  ASSERT_TRUE(offer->IsOpen());
  Press(bt::Key::Escape);
  engine.SendApplicationFocus(false);
  EXPECT_FALSE(Shown());
  // Pause reports refusal by returning false. OpenSettings and Resume are called directly too,
  // since hidden buttons would not show that the methods themselves respect the offer's pause.
  EXPECT_FALSE(menu->Pause());
  menu->OpenSettings();
  EXPECT_FALSE(SettingsShown());
  menu->Resume();
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f) << "still the offer's pause";
  // Closing the offer lifts its own pause, which brings the time scale back to 1.
  offer->SkipRevive();
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
}

TEST_F(Pause, WithTheDebugPanelUnlockedEscapeIsTheDebugKey) {
  // Clock, unlock word and player name are all set before the Cheat entity is created, so it finds
  // the unlocked condition from its start.
  bt::Clock::SetNow(*bt::DateTime::FromParts(2026, 3, 1, 12, 0, 0, bt::DateTimeKind::Local));
  Cheat::UnlockWord = "abcdefgh";
  Ravelin::CustomPrefs::SetString("PlayerName", "1abcdefgh");
  engine.GetScene().CreateEntity("Debug")->AddBehaviour<Cheat>();
  Start();
  Press(bt::Key::Escape);
  EXPECT_FALSE(Shown());
  // P still pauses, so unlocking takes only Escape away from the overlay.
  Press(bt::Key::P);
  EXPECT_TRUE(Shown());
  // The clock and the unlock word are static and would otherwise carry over into later tests.
  bt::Clock::UseSystemClock();
  Cheat::UnlockWord.clear();
}

}  // namespace
