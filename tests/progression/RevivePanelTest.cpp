#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/RevivePanelTemplate.h"
#include "progression/UI_RevivePanel.h"
#include "progression/RevivableRound.h"

namespace {

struct ShownCase {
  const char* label;
  float left;
  int shown;
};
class ReviveSeconds : public ::testing::TestWithParam<ShownCase> {};
// Halves go to the even neighbour, so 4.5 and 3.5 both show 4; rounding halves up would show 5 for
// the first.
TEST_P(ReviveSeconds, RoundHalvesToEven) { EXPECT_EQ(UI_RevivePanel::SecondsShown(GetParam().left), GetParam().shown); }
INSTANTIATE_TEST_SUITE_P(Labels, ReviveSeconds,
                         ::testing::Values(ShownCase{"FourAndAHalf", 4.5f, 4}, ShownCase{"ThreeAndAHalf", 3.5f, 4},
                                           ShownCase{"TwoAndAHalf", 2.5f, 2}, ShownCase{"Nearly", 4.6f, 5},
                                           ShownCase{"Full", 5.0f, 5}, ShownCase{"Gone", -0.02f, 0}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.label); });

// A round of a minute with the real advertising manager over a scripted network, and the panel.
class RevivePanel : public ::testing::Test, protected RevivableRound {
 protected:
  RevivePanel() : panel(offer) {
    hub->OnGamePauseAction.Subscribe(this, [this](bool on) { log.push_back(on ? "pause" : "resume"); });
    hub->OnPlayerRespawnAction.Subscribe(this, [this] { log.push_back("respawn"); });
    hub->OnPlayerWasEatedAction.Subscribe(this, [this] { log.push_back("eaten"); });
    hub->OnEndGameAction.Subscribe(this, [this] { log.push_back("end"); });
    Ready();
    // Raised only after Ready, so the round starts with the length of 60 seconds set there.
    hub->OnGameStartedAction.Raise();
    engine.RunFrames(1, kFrame);
  }
  // Frames last a quarter of a second, which a float holds exactly, so the countdown lands on true
  // halves such as 4.5 and 3.5.
  void Seconds(float s) { engine.RunSeconds(s, kFrame); }
  bool Shown() const { return panel->GetEntity().ActiveInHierarchy(); }
  /// The player's saucer is abducted: the round controller offers the revive.
  void Abducted() { hub->OnPlayerWasEatedAction.Raise(); }
  std::string Log() const {
    std::string out;
    for (const std::string& e : log) {
      if (!out.empty()) out += ' ';
      out += e;
    }
    return out;
  }

  // The same object as the base's `offer`, which exists by now because base classes are
  // constructed before members.
  UI_RevivePanel* panel;
  std::vector<std::string> log;
};

TEST_F(RevivePanel, WithoutARewardedVideoTheRoundEndsAtOnce) {
  services.network->interstitialReady = true;  // enough for the controller's offer, not for the panel
  Abducted();
  EXPECT_FALSE(Shown());
  // The first "eaten" is the abduction, which only asks for a revive. The second is raised when
  // the loss is final, just before the end.
  EXPECT_EQ(Log(), "eaten eaten end");
  EXPECT_TRUE(round->IsPlayerLose);
}

TEST_F(RevivePanel, TheCountdownRunsInRealTimeThenResumesBeforeTheLoss) {
  services.network->rewardedReady = true;
  Abducted();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  const float left = round->RoundTime();
  // The countdown takes its first step at the opening, then one per frame of real time.
  EXPECT_EQ(panel->_timerText->GetText(), "5") << "4.75 s left";
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(panel->_timerText->GetText(), "4") << "4.5 s left";
  // The indicator shows the share of the five seconds that is left: 4.5 / 5 = 0.9.
  EXPECT_NEAR(panel->_timeIndicator->FillAmount(), 0.9f, 1e-4f);
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(panel->_timerText->GetText(), "4") << "3.5 s left";
  engine.RunFrames(4, kFrame);
  EXPECT_EQ(panel->_timerText->GetText(), "2") << "2.5 s left";
  EXPECT_EQ(round->RoundTime(), left) << "the round stands still";
  // 2.5 seconds are left, so three more run the countdown out.
  Seconds(3.0f);
  EXPECT_FALSE(Shown());
  // The pause is lifted before the second "eaten", so the loss is not handled in a paused game.
  EXPECT_EQ(Log(), "eaten pause resume eaten end");
  EXPECT_TRUE(round->IsPlayerLose);
}

TEST_F(RevivePanel, AWatchedVideoBringsTheSaucerBackOnceARound) {
  // The fixed time is set through a static call and would outlast this test, so the last line
  // returns to the system clock.
  bt::Clock::SetNow(*bt::DateTime::FromParts(2026, 3, 1, 12, 0, 0, bt::DateTimeKind::Local));
  services.network->rewardedReady = true;
  Abducted();
  panel->_reviveButton->Press();
  EXPECT_FALSE(panel->_reviveButton->Interactable());
  EXPECT_FALSE(panel->_skipReviveButton->Interactable());
  Seconds(8.0f);  // the video plays longer than the countdown: it stopped at the press
  EXPECT_TRUE(Shown());
  services.network->WatchRewarded();
  Seconds(1.5f);  // a reward may come after the close
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Log(), "eaten pause resume respawn");
  EXPECT_FALSE(round->IsGameFinished());
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(Ravelin::CustomPrefs::GetString("ShowedInterTime", "").empty());
  // The lock on the buttons counts game time, which stands still while the offer pauses the round,
  // so these seconds after the resume are needed to release it.
  Seconds(3.0f);
  EXPECT_TRUE(panel->_skipReviveButton->Interactable()) << "unlocked three game seconds after the press";
  // With a video ready again, the revive already used is what keeps the panel shut.
  services.network->rewardedReady = true;
  Abducted();
  EXPECT_FALSE(Shown()) << "one revive a round";
  EXPECT_TRUE(round->IsPlayerLose);
  bt::Clock::UseSystemClock();
}

// The video grants its reward when its countdown ends and stays on screen until it is closed:
// the round stands still until then, and the saucer comes back at the close.
TEST_F(RevivePanel, AWatchedVideoRevivesAtItsCloseNotUnderIt) {
  services.network->rewardedReady = true;
  Abducted();
  const float left = round->RoundTime();
  panel->_reviveButton->Press();
  services.network->listener->OnRewardReceived("gems", 1);
  Seconds(16.0f);  // a viewer who looks at the advertisement before closing it
  EXPECT_EQ(Log(), "eaten pause");
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(round->RoundTime(), left);
  EXPECT_TRUE(Shown());
  services.network->listener->OnRewardedHidden();
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(Log(), "eaten pause resume respawn");
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(round->IsGameFinished());
}

TEST_F(RevivePanel, AClosedOrFailedVideoEndsTheRound) {
  services.network->rewardedReady = true;
  Abducted();
  panel->_reviveButton->Press();
  services.network->listener->OnRewardedHidden();  // closed before the reward
  // A close without a reward does not end the round at once, since the reward may still follow.
  // These 1.5 seconds outlast that wait.
  Seconds(1.5f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Log(), "eaten pause resume eaten end");
}

// The rewarded video vanished after the panel opened: the press falls back to an interstitial
// and the countdown runs on, into the loss; the interstitial's close after that changes nothing.
TEST_F(RevivePanel, APressWithoutAVideoLeavesTheCountdownRunningAndALateResultChangesNothing) {
  services.network->rewardedReady = true;
  Abducted();
  services.network->rewardedReady = false;
  services.network->interstitialReady = true;
  panel->_reviveButton->Press();
  EXPECT_TRUE(panel->_skipReviveButton->Interactable()) << "no video was locked in";
  ASSERT_EQ(services.network->Count("show interstitial"), 1);
  Seconds(1.0f);
  EXPECT_TRUE(Shown());
  Seconds(5.0f);  // the countdown is five seconds of real time
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Log(), "eaten pause resume eaten end");
  EXPECT_TRUE(round->IsPlayerLose);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  services.network->CloseInterstitial();  // a watched result, after the round ended
  Seconds(1.0f);
  EXPECT_EQ(Log(), "eaten pause resume eaten end");
  EXPECT_FALSE(Shown());
}

TEST_F(RevivePanel, AnInterstitialWatchedInsteadStillRevives) {
  services.network->rewardedReady = true;
  Abducted();
  services.network->rewardedReady = false;
  services.network->interstitialReady = true;
  panel->_reviveButton->Press();
  services.network->CloseInterstitial();
  // No time has to pass here: closing the interstitial counts as the reward itself, while a
  // rewarded video reports the two separately.
  EXPECT_EQ(Log(), "eaten pause resume respawn");
  EXPECT_FALSE(round->IsGameFinished());
}

// The game's own house advertisement: its reward comes as its countdown ends, its close button
// shows after, and a viewer may look at it for a while before pressing it.
TEST(HouseAdRevive, TheRoundStandsStillUntilTheAdvertisementIsClosed) {
  bt::LogCapture quiet;
  bt::DesktopAdNetwork* house = nullptr;
  RevivableRound r([&house](bt::Engine& engine) {
    auto network = std::make_unique<bt::DesktopAdNetwork>(engine, bt::DesktopAdSettings{});
    house = network.get();
    return network;
  });
  std::vector<std::string> log;
  r.hub->OnPlayerRespawnAction.Subscribe(&log, [&log] { log.push_back("respawn"); });
  r.Ready();
  r.hub->OnGameStartedAction.Raise();
  r.engine.RunSeconds(3.0f, RevivableRound::kFrame);  // the rewarded video has loaded
  ASSERT_TRUE(r.services.ads->IsRewardVideoAvailable());
  r.hub->OnPlayerWasEatedAction.Raise();
  ASSERT_TRUE(r.offer->IsOpen());
  r.offer->_reviveButton->Press();
  const float left = r.round->RoundTime();
  r.engine.RunSeconds(bt::DesktopAdSettings{}.rewardedSeconds + 12.0f, RevivableRound::kFrame);
  ASSERT_TRUE(house->OverlayShown()) << "granted, still on screen";
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(r.engine.GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(r.round->RoundTime(), left);
  house->PressClose();
  r.engine.RunFrames(3, RevivableRound::kFrame);
  EXPECT_EQ(log, std::vector<std::string>{"respawn"});
  EXPECT_EQ(r.engine.GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(r.offer->IsOpen());
  r.hub->OnPlayerRespawnAction.Unsubscribe(&log);
}

}  // namespace
