/*
 * These tests drive an AdsManager against a scripted ad network, a clock set by hand and recorded
 * analytics. A test marks an advertisement ready on the network, requests it through the manager,
 * then plays the network's part by sending the listener notifications itself. What the manager
 * does shows in the finish callback's arguments, the network's call counts, the listener volume
 * and the recorded events. Pacing is tested by moving bt::Clock, while delayed reloads, the wait
 * for a late reward and background checks are tested by running engine frames.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ScriptedAdNetwork.h"
#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/PrefsScope.h"
#include "platform/ads/Advertising.h"
#include "platform/audio/Audio.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace {

using Ravelin::AdFinishCallback;
using Ravelin::AdPlacementTypes;
using Ravelin::AdsManager;

// One call of the finish callback, with the members in the order of its arguments: {true, false,
// false} is watched, not clicked, not failed. The defaulted comparison lets a test compare whole
// vectors, which checks the number and order of calls as well.
struct Finish {
  bool watched, clicked, failed;
  bool operator==(const Finish&) const = default;
};

class Ads : public ::testing::Test {
 protected:
  // The network and the unit ids must be in place before Init(), which already compares the ids
  // with the network's test ids. limitInterstitialFrequency keeps its default, and the tests that
  // don't set it rely on that being 0, which means no pacing.
  Ads() {
    bt::Clock::SetNow(*bt::DateTime::FromParts(2026, 3, 1, 12, 0, 0, bt::DateTimeKind::Local));
    auto owned = std::make_unique<ScriptedAdNetwork>();
    // The engine takes ownership in the next line, so this raw pointer is the test's only way to
    // script the network afterwards.
    network = owned.get();
    engine.Service<bt::Advertising>().UseNetwork(std::move(owned));
    ads = engine.GetScene().CreateEntity("ads")->AddBehaviour<AdsManager>();
    ads->rewardedAdUnitId = "rewarded";
    ads->interstitialAdUnitId = "interstitial";
    ads->Init();
  }
  // The clock is shared by the whole process; without this, later tests would go on from the date
  // set in the constructor.
  ~Ads() override { bt::Clock::UseSystemClock(); }

  /// A callback that records its calls.
  AdFinishCallback Recorder() {
    return AdFinishCallback::Unowned([this](bool w, bool c, bool f) { finishes.push_back({w, c, f}); });
  }
  void Seconds(float seconds) { engine.RunSeconds(seconds, 0.25f); }
  float Volume() { return engine.Service<bt::Audio>().ListenerVolume(); }
  std::string ResultOf(const AnalyticsRecord::Event* e) {
    return e ? std::get<std::string>(AnalyticsRecord::Param(*e, "result")) : "<none>";
  }

  // Declaration order matters here: the preferences scope is opened before the engine and outlives
  // it, and the recording services are installed before the constructor body creates the manager.
  // Installing them also makes the internet reachable, hence "connection" 1 in the expected
  // events.
  PrefsScope prefs;
  bt::Engine engine;
  std::shared_ptr<AnalyticsRecord> record = InstallRecordingAnalytics(engine);
  ScriptedAdNetwork* network;
  AdsManager* ads;
  std::vector<Finish> finishes;
};

TEST_F(Ads, PacedInterstitialIsRefusedInsideTheIntervalAndShownAfterIt) {
  ads->limitInterstitialFrequency = 50.0f;
  network->interstitialReady = true;
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play)) << "first: no stored time";
  // What is stored is the end of the interval, not its start: a request at 12:00:00 with a limit
  // of 50 stores 12:00:50.
  EXPECT_EQ(Ravelin::CustomPrefs::GetDateTime("Interstitial_Limit_Datetime", {}), bt::Clock::Now().AddSeconds(50))
      << "the clock starts at the request";
  network->CloseInterstitial();
  EXPECT_EQ(finishes, (std::vector<Finish>{{true, false, false}}));

  // Showing cleared the flag in the scripted network. Setting it again makes sure that the refusal
  // below comes from pacing and not from a missing advertisement.
  network->interstitialReady = true;
  bt::Clock::Advance(30);
  EXPECT_FALSE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
  EXPECT_EQ(finishes.size(), 1u) << "a refusal calls nothing back";
  EXPECT_EQ(network->Count("show interstitial"), 1);

  // 30 + 21 = 51 s after the first request, just past the 50 s limit.
  bt::Clock::Advance(21);
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
  EXPECT_EQ(network->Count("show interstitial"), 2);
}

TEST_F(Ads, PacingIsOffAtZeroAndForOneForcedRequest) {
  network->interstitialReady = true;
  ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play);
  network->CloseInterstitial();
  network->interstitialReady = true;
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play)) << "limit 0: no pacing";
  network->CloseInterstitial();

  ads->limitInterstitialFrequency = 50.0f;
  // This starts a new interval from now rather than clearing the old one, so the ordinary request
  // is refused at once and only the forced one gets through.
  ads->ResetInterstitialTimer();
  network->interstitialReady = true;
  EXPECT_FALSE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play, true));
  EXPECT_EQ(network->Count("show interstitial"), 3);
}

TEST_F(Ads, EarnedRewardDelaysTheNextPacedInterstitial) {
  ads->limitInterstitialFrequency = 50.0f;
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  bt::Clock::Advance(100);  // a long video: the interval counts from the reward
  network->WatchRewarded();
  EXPECT_EQ(finishes, (std::vector<Finish>{{true, false, false}}));
  // The request is now 130 s old and the reward 30 s old. Counted from the request, the 50 s would
  // be long over; counted from the reward, they last until 150 s, so the interstitial is refused.
  bt::Clock::Advance(30);
  network->interstitialReady = true;
  EXPECT_FALSE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
}

TEST_F(Ads, RewardedRequestFallsBackToAForcedInterstitialThatReportsWatched) {
  ads->limitInterstitialFrequency = 50.0f;
  ads->ResetInterstitialTimer();  // pacing would refuse an ordinary interstitial now
  network->interstitialReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::add_gems);
  EXPECT_EQ(network->Count("show interstitial"), 1);
  EXPECT_EQ(network->Count("show rewarded"), 0);
  network->CloseInterstitial(true);
  EXPECT_EQ(finishes, (std::vector<Finish>{{true, true, false}}));
  // A click takes precedence in the metric: the callback reports both watched and clicked, but the
  // single result is "clicked".
  EXPECT_EQ(ResultOf(record->LastMetric("video_ads_watch")), "clicked");
}

TEST_F(Ads, NothingReadyFailsBeforeTheCallReturns) {
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::up_rank);
  EXPECT_EQ(finishes, (std::vector<Finish>{{false, false, true}}));
  // True does not mean that something was shown. False is the answer of pacing, which never calls
  // back; here the callback has already reported the failure, so a caller must not handle it a
  // second time.
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
  EXPECT_EQ(finishes.size(), 2u);
  EXPECT_EQ(Volume(), 1.0f);
  const auto* available = record->LastMetric("video_ads_available");
  ASSERT_NE(available, nullptr);
  // The whole parameter list is compared, so an added, missing or reordered parameter fails the
  // test too.
  EXPECT_EQ(available->params, (bt::AnalyticsParams{{"ad_type", "interstitial"},
                                                    {"placement", "continue_play"},
                                                    {"result", "not_available"},
                                                    {"connection", 1}}));
}

TEST_F(Ads, RewardedVideoMutesReportsAndFinishesOnce) {
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  EXPECT_EQ(Volume(), 0.0f);
  EXPECT_TRUE(ads->IsPlaying());
  ASSERT_NE(record->Last("ad_reward"), nullptr);
  EXPECT_EQ(record->Last("ad_reward")->params, (bt::AnalyticsParams{{"placement", "revive"}}));
  EXPECT_EQ(ResultOf(record->LastMetric("video_ads_available")), "success");
  EXPECT_EQ(ResultOf(record->LastMetric("video_ads_started")), "start");
  network->WatchRewarded();
  network->listener->OnRewardReceived("gems", 1);  // a repeated notification does nothing more
  EXPECT_EQ(finishes, (std::vector<Finish>{{true, false, false}}));
  EXPECT_EQ(Volume(), 1.0f);
  EXPECT_FALSE(ads->IsPlaying());
  EXPECT_EQ(ResultOf(record->LastMetric("video_ads_watch")), "watched");
}

// On screen from the show until the close or a display failure, whatever the finish said
// before: a rewarded video's reward comes while it is still shown.
TEST_F(Ads, AnAdvertisementIsOnScreenUntilItCloses) {
  struct Case {
    const char* name;
    bool rewarded;
    std::vector<std::string> notes;  // "reward", "hidden", "display failed" in order
  };
  const Case cases[] = {
      {"reward, then close", true, {"reward", "hidden"}},
      {"close, then reward", true, {"hidden", "reward"}},
      {"rewarded fails to display", true, {"display failed"}},
      {"interstitial closes", false, {"hidden"}},
      {"interstitial fails to display", false, {"display failed"}},
  };
  // The cases share one manager, so each must leave it idle: a request made while another is
  // playing would be refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (c.rewarded ? network->rewardedReady : network->interstitialReady) = true;
    if (c.rewarded) ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
    else ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play, true);
    EXPECT_TRUE(ads->IsAdOnScreen());
    bool closed = false;
    for (const std::string& note : c.notes) {
      if (note == "reward") network->listener->OnRewardReceived("gems", 1);
      else if (note == "hidden" && c.rewarded) network->listener->OnRewardedHidden();
      else if (note == "hidden") network->listener->OnInterstitialHidden();
      else if (c.rewarded) network->listener->OnRewardedDisplayFailed(-1);
      else network->listener->OnInterstitialDisplayFailed(-1);
      // Once closed, it stays closed for the rest of the case: a reward that comes after the close
      // must not put the advertisement back on screen.
      closed = closed || note != "reward";
      EXPECT_EQ(ads->IsAdOnScreen(), !closed) << "after " << note;
    }
    Seconds(1.5f);  // a close before the reward waits a moment for it
  }
}

TEST_F(Ads, ClosedBeforeTheRewardIsCanceled) {
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  network->listener->OnRewardedClicked();
  network->listener->OnRewardedHidden();
  EXPECT_TRUE(finishes.empty()) << "waits a moment for a late reward";
  Seconds(1.5f);
  // Canceled differs from failed: watched and failed are both false, and the click made before the
  // close is still reported.
  EXPECT_EQ(finishes, (std::vector<Finish>{{false, true, false}}));
  EXPECT_EQ(Volume(), 1.0f);
}

TEST_F(Ads, RewardArrivingJustAfterTheCloseIsStillGranted) {
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  network->listener->OnRewardedHidden();
  Seconds(0.5f);
  network->listener->OnRewardReceived("gems", 1);
  // Together with the 0.5 s above, this runs as long as the cancel test waits, so a cancel left
  // pending after the reward would show up as a second finish.
  Seconds(1.0f);
  EXPECT_EQ(finishes, (std::vector<Finish>{{true, false, false}}));
}

TEST_F(Ads, SecondRequestWhilePlayingIsRefusedAndTheFirstKeepsItsCallback) {
  network->rewardedReady = true;
  network->interstitialReady = true;
  std::vector<Finish> first;
  ads->ShowVideoForReward(AdFinishCallback::Unowned([&](bool w, bool c, bool f) { first.push_back({w, c, f}); }),
                          AdPlacementTypes::revive);
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::add_gems);
  EXPECT_TRUE(ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play));
  EXPECT_EQ(finishes, (std::vector<Finish>{{false, false, true}, {false, false, true}}));
  EXPECT_EQ(network->Count("show interstitial"), 0);
  EXPECT_EQ(ads->Placement(), AdPlacementTypes::revive);
  // The refused requests have already finished, but their finish must not restore the sound while
  // the first video is still playing.
  EXPECT_EQ(Volume(), 0.0f);
  network->WatchRewarded();
  EXPECT_EQ(first, (std::vector<Finish>{{true, false, false}}));
}

TEST_F(Ads, CallbackOfADestroyedOwnerIsDropped) {
  struct Panel : bt::Behaviour {
    int* calls = nullptr;
  };
  bt::Entity* panelEntity = engine.GetScene().CreateEntity("panel");
  auto* panel = panelEntity->AddBehaviour<Panel>();
  int calls = 0;
  panel->calls = &calls;
  network->rewardedReady = true;
  // The callback is bound to the panel as its owner. The lambda holds a raw pointer to the panel,
  // so it must not run once the panel is destroyed; the counter lives in the test and can still be
  // read then.
  ads->ShowVideoForReward({*panel, [panel](bool, bool, bool) { ++*panel->calls; }}, AdPlacementTypes::chest_room);
  engine.GetScene().Destroy(panelEntity);
  engine.Frame(0.25f);  // the scene reload took the panel
  network->WatchRewarded();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Volume(), 1.0f) << "the finish itself still happens";
}

TEST_F(Ads, LoadFailureStopsTheQuickReloadsButNotTheBackgroundOnes) {
  // Before any failure a finish reloads its kind 2 s later.
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  network->WatchRewarded();
  // Counted after the finish, so that only the reload that the finish scheduled is measured.
  int loads = network->Count("load rewarded");
  Seconds(2.5f);
  EXPECT_EQ(network->Count("load rewarded"), loads + 1);

  network->listener->OnRewardedLoadFailed(3);
  EXPECT_EQ(ads->failedAdsNumber, 0) << "a rewarded failure after its finish counts nothing";
  network->listener->OnInterstitialLoadFailed(3);  // limit 1 reached
  EXPECT_EQ(ads->failedAdsNumber, 1);
  network->rewardedReady = true;
  ads->ShowVideoForReward(Recorder(), AdPlacementTypes::revive);
  network->WatchRewarded();
  loads = network->Count("load rewarded");
  Seconds(2.5f);
  EXPECT_EQ(network->Count("load rewarded"), loads) << "no quick reload after the failure";
  Seconds(10.0f);
  EXPECT_EQ(network->Count("load rewarded"), loads + 1) << "the background check still loads";

  // The count is set by hand to get past the limit. The 20 s below are twice the span in which the
  // background check loaded once above, so the unchanged count is due to the lost connection.
  ads->failedAdsNumber = 2;  // past the limit: only while connected
  engine.Service<bt::Reachability>().SetOverride(false);
  loads = network->Count("load rewarded");
  Seconds(20.0f);
  EXPECT_EQ(network->Count("load rewarded"), loads);
}

TEST_F(Ads, BackgroundLoadFailureFailsThePendingInterstitialAndCounts) {
  network->interstitialReady = true;
  ads->ShowInterstitial(Recorder(), AdPlacementTypes::continue_play);
  // The failure arrives after the interstitial was requested and shown, so it must finish the
  // pending request as failed, restore the sound and replace the earlier availability result.
  network->listener->OnInterstitialDisplayFailed(7);
  EXPECT_EQ(finishes, (std::vector<Finish>{{false, false, true}}));
  EXPECT_EQ(ads->failedAdsNumber, 1);
  EXPECT_EQ(ResultOf(record->LastMetric("video_ads_available")), "not_available");
  EXPECT_EQ(Volume(), 1.0f);
}

TEST_F(Ads, BannerWhoseLoadFailedIsShownAgainByTheNextCheck) {
  ads->LoadBanner();
  // The flag is set by the request itself, as the scripted network has confirmed nothing yet. A
  // load failure clears it, and that lets the next check show the banner again.
  EXPECT_TRUE(ads->IsShowedBanner);
  network->listener->OnBannerLoadFailed(2);
  EXPECT_FALSE(ads->IsShowedBanner);
  int shows = network->Count("show banner");
  Seconds(10.5f);
  EXPECT_EQ(network->Count("show banner"), shows + 1);
  EXPECT_TRUE(ads->IsShowedBanner);
  network->listener->OnBannerClicked();
  const auto* click = record->LastMetric("video_ads_watch");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(std::get<std::string>(AnalyticsRecord::Param(*click, "ad_type")), "banner");
  EXPECT_EQ(ResultOf(click), "clicked");
  ads->HideBanner();
  EXPECT_FALSE(ads->IsShowingBanner);
  EXPECT_EQ(network->Count("hide banner"), 1);
}

// The fixture is not used because its constructor already runs Init() with other ids. Two ids here
// equal what ScriptedAdNetwork::TestUnitId() returns for their kind; "own-unit" does not, so it
// must not be reported.
TEST(AdsInitCheck, TestUnitIdsAreReportedAsErrors) {
  PrefsScope prefs;
  bt::Engine engine;
  engine.Service<bt::Advertising>().UseNetwork(std::make_unique<ScriptedAdNetwork>());
  auto* ads = engine.GetScene().CreateEntity("ads")->AddBehaviour<AdsManager>();
  ads->rewardedAdUnitId = "test-rewarded";
  ads->bannerAdUnitId = "test-banner";
  ads->interstitialAdUnitId = "own-unit";
  // The capture has to exist before Init(), which writes the messages.
  bt::LogCapture log;
  ads->Init();
  EXPECT_TRUE(log.Contains("rewarded ad unit id is the SDK's test unit id"));
  EXPECT_TRUE(log.Contains("banner ad unit id is the SDK's test unit id"));
  EXPECT_FALSE(log.Contains("interstitial ad unit id is the SDK's test"));
}

}  // namespace
