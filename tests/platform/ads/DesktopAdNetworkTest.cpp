/*
 * Runs the desktop ad network inside a real engine and checks what it notifies, in which order,
 * and what its overlay and banner show. A test calls Make first, which hands the network to the
 * engine's advertising service and keeps a raw pointer to it, then loads, shows and presses ads
 * while PausedSeconds runs the frames. The outcome gathers in two shared lists, `heard` for
 * notifications and `opened` for store links. Loads and countdowns need frames to advance, so a
 * test lets time pass before it expects their result.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/Advertising.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"

namespace {

// Writes every notification down by name.
struct Heard : bt::AdNetworkListener {
  // In order of arrival. Tests compare the whole list, so an extra, missing or misplaced
  // notification fails them; error codes and reward details are not kept.
  std::vector<std::string> names;
  void OnSdkInitialized() override { names.push_back("initialized"); }
  void OnInterstitialLoaded() override { names.push_back("interstitial loaded"); }
  void OnInterstitialLoadFailed(int) override { names.push_back("interstitial load failed"); }
  void OnInterstitialDisplayFailed(int) override { names.push_back("interstitial display failed"); }
  void OnInterstitialDisplayed() override { names.push_back("interstitial displayed"); }
  void OnInterstitialClicked() override { names.push_back("interstitial clicked"); }
  void OnInterstitialHidden() override { names.push_back("interstitial hidden"); }
  void OnRewardedLoaded() override { names.push_back("rewarded loaded"); }
  void OnRewardedLoadFailed(int) override { names.push_back("rewarded load failed"); }
  void OnRewardedDisplayFailed(int) override { names.push_back("rewarded display failed"); }
  void OnRewardedDisplayed() override { names.push_back("rewarded displayed"); }
  void OnRewardedClicked() override { names.push_back("rewarded clicked"); }
  void OnRewardedHidden() override { names.push_back("rewarded hidden"); }
  void OnRewardReceived(const std::string&, int) override { names.push_back("reward"); }
  void OnBannerLoadFailed(int) override { names.push_back("banner load failed"); }
  void OnBannerClicked() override { names.push_back("banner clicked"); }
};

// GoogleTest builds a new fixture for each test, so both lists start empty. `network` is null
// until Make has run.
class HouseAds : public ::testing::Test {
 protected:
  /// A network whose loads take `loadDelay` s; `tune` sets the rest.
  void Make(float loadDelay, const std::function<void(bt::DesktopAdSettings&)>& tune = {}) {
    bt::DesktopAdSettings settings;
    settings.loadDelay = loadDelay;
    if (tune) tune(settings);
    // Set after `tune`, so no test can change the link that `opened` is compared with.
    settings.storeLink = "https://store.example.invalid/beamtown";
    auto owned = std::make_unique<bt::DesktopAdNetwork>(engine, settings);
    // Taken before the move below, which leaves `owned` empty. The pointer does not own the
    // network.
    network = owned.get();
    network->SetCreatives({{"icons/skins/frost", "Frost", "A new saucer"}});
    network->SetUrlOpener([this](const std::string& link) { opened.push_back(link); });
    engine.Service<bt::Advertising>().UseNetwork(std::move(owned));
    network->SetListener(&heard);
  }
  /// Frames of real time at time scale 0: the game is paused, the network is not.
  void PausedSeconds(float seconds) {
    engine.GetTime().SetTimeScale(0.0f);
    // Time goes in steps of 0.1 s, so waits run a little past a limit instead of landing on it,
    // such as 0.6 s for a load of 0.5 s.
    engine.RunSeconds(seconds, 0.1f);
  }
  // Gives null when no active button has the name, which is how tests check that a button is
  // absent. A button that exists but is inactive counts as absent.
  bt::Button* Find(const std::string& name) {
    for (bt::Button* b : engine.GetScene().FindObjectsOfType<bt::Button>())
      if (b->GetEntity().Name() == name && b->GetEntity().ActiveInHierarchy()) return b;
    return nullptr;
  }

  bt::Engine engine;
  bt::DesktopAdNetwork* network = nullptr;
  Heard heard;
  std::vector<std::string> opened;
};

TEST_F(HouseAds, RewardedVideoCountsDownWhilePausedAndRewardsBeforeItsClose) {
  Make(1.0f, [](auto& s) { s.rewardedSeconds = 3.0f; });
  network->LoadRewarded("r");
  EXPECT_TRUE(heard.names.empty()) << "nothing inside the call";
  PausedSeconds(0.5f);
  EXPECT_FALSE(network->IsRewardedReady("r"));
  // 0.5 + 0.6 = 1.1 s, just past the load delay of 1 s.
  PausedSeconds(0.6f);
  EXPECT_TRUE(network->IsRewardedReady("r"));
  EXPECT_EQ(heard.names, (std::vector<std::string>{"rewarded loaded"}));

  network->ShowRewarded("r");
  ASSERT_TRUE(network->OverlayShown());
  EXPECT_EQ(network->CountdownText(), "Reward in 3");
  EXPECT_EQ(Find("Close"), nullptr) << "no close before the reward";
  // Half of the 3 s is left, 1.5 s, and the text says 2: the countdown rounds up.
  PausedSeconds(1.5f);
  EXPECT_EQ(network->CountdownText(), "Reward in 2");
  network->PressClose();
  EXPECT_TRUE(network->OverlayShown()) << "the close is not there yet";
  // 1.5 + 1.6 = 3.1 s, so the reward arrives without any press. The list is checked before the
  // close is pressed, which proves the reward does not depend on closing.
  PausedSeconds(1.6f);
  EXPECT_EQ(heard.names, (std::vector<std::string>{"rewarded loaded", "rewarded displayed", "reward"}));
  ASSERT_NE(Find("Close"), nullptr);
  Find("Close")->Press();
  PausedSeconds(0.2f);
  EXPECT_FALSE(network->OverlayShown());
  EXPECT_EQ(heard.names.back(), "rewarded hidden");
  EXPECT_FALSE(network->IsRewardedReady("r")) << "a shown advertisement is used up";
}

TEST_F(HouseAds, OverlayBlocksInputAndItsCreativeOpensTheStoreOnce) {
  Make(0.0f, [](auto& s) {
    s.interstitialSeconds = 1.0f;
    s.autoCloseAfter = 0.5f;
  });
  network->LoadInterstitial("i");
  PausedSeconds(0.2f);
  network->ShowInterstitial("i");
  bool blocks = false;
  // One blocking group among those in the scene is enough.
  for (bt::PanelGroup* group : engine.GetScene().FindObjectsOfType<bt::PanelGroup>()) blocks |= group->BlocksInput();
  EXPECT_TRUE(blocks);
  ASSERT_NE(Find("Creative"), nullptr);
  // Ten presses through the button and one direct call below must give a single link and a single
  // click notification. The button is looked up each time, so it has to stay active after the
  // first press.
  for (int i = 0; i < 10; ++i) Find("Creative")->Press();
  network->PressCreative();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.invalid/beamtown"})) << "one open per ad";
  // 1 s of countdown plus 0.5 s until the automatic close is 1.5 s, well inside the 2 s.
  PausedSeconds(2.0f);  // countdown, then the viewer closes it
  EXPECT_EQ(heard.names, (std::vector<std::string>{"interstitial loaded", "interstitial displayed",
                                                   "interstitial clicked", "interstitial hidden"}));
}

// One row of the table below: the two failure switches and the full list of notifications they
// must lead to. `name` becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct FailureCase {
  const char* name;
  bool failLoad, failShow;
  std::vector<std::string> heard;
};

// HouseAds is already a ::testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HouseAdFailures : public HouseAds, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HouseAdFailures, SettingsMakeLoadsOrShowsFail) {
  Make(0.5f, [](auto& s) {
    // GetParam is static, so the lambda can call it without capturing the fixture.
    s.failLoad = GetParam().failLoad;
    s.failShow = GetParam().failShow;
  });
  // Accounts for the first "rewarded display failed" in both rows. The second one comes from the
  // show after the load, which fails for lack of an ad in one row and because of `failShow` in the
  // other.
  network->ShowRewarded("r");  // nothing loaded yet
  network->LoadRewarded("r");
  PausedSeconds(1.0f);
  network->ShowRewarded("r");
  PausedSeconds(0.2f);
  EXPECT_EQ(heard.names, GetParam().heard);
  EXPECT_FALSE(network->OverlayShown());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HouseAdFailures,
    ::testing::Values(
        FailureCase{"FailLoad", true, false,
                    {"rewarded display failed", "rewarded load failed", "rewarded display failed"}},
        FailureCase{"FailShow", false, true, {"rewarded display failed", "rewarded loaded", "rewarded display failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAds, BannerIsAStripAlongTheBottomUntilHiddenAndOpensTheStoreOncePerBanner) {
  Make(0.5f);
  network->CreateBanner("b", bt::BannerPosition::BottomCenter);
  network->ShowBanner("b");
  EXPECT_FALSE(network->BannerShown());
  // Past the 0.5 s load: ShowBanner alone does not put the strip up, as the check before this
  // shows.
  PausedSeconds(0.6f);
  ASSERT_TRUE(network->BannerShown());
  ASSERT_NE(Find("Strip"), nullptr);
  for (int i = 0; i < 3; ++i) Find("Strip")->Press();
  PausedSeconds(0.1f);
  EXPECT_EQ(heard.names, (std::vector<std::string>{"banner clicked"}));
  EXPECT_EQ(opened.size(), 1u);
  network->HideBanner("b");
  PausedSeconds(0.1f);
  EXPECT_FALSE(network->BannerShown());
  EXPECT_EQ(Find("Strip"), nullptr);
  network->ShowBanner("b");
  // Showing it again takes a new load, hence the same wait as the first time. The new banner then
  // accepts one more click, which makes two links in all.
  PausedSeconds(0.6f);
  ASSERT_NE(Find("Strip"), nullptr);
  Find("Strip")->Press();
  EXPECT_EQ(opened.size(), 2u) << "a banner shown again is a new ad";
}

}  // namespace
