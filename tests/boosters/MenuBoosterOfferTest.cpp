#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boosters/BoosterWorld.h"
#include "boosters/UI_MenuBonusIconRoller.h"
#include "boosters/UI_MenuRandomBonusButton.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// ---- the roller ----

TEST(UI_MenuBonusIconRoller, TheSettleStepStaysWhereAnIconMustLand) {
  // The settling step is the size of the last step, without its sign, held between 5 and 20: 0.001
  // becomes 5, 35 becomes 20, and -8 becomes 8.
  struct Case {
    float last;
    float settle;
  };
  for (Case c : {Case{0.0f, 5.0f}, Case{0.001f, 5.0f}, Case{12.0f, 12.0f}, Case{35.0f, 20.0f}, Case{-8.0f, 8.0f}})
    EXPECT_FLOAT_EQ(UI_MenuBonusIconRoller::SettleStep(c.last), c.settle) << c.last;
}

// A strip of four icons in which speed stands twice, so four places give three kinds of booster.
// It must stay where it was built, as the subscription below captures its address.
struct RollerWorld {
  boostertest::BoosterWorld w;
  UI_MenuBonusIconRoller* roller = nullptr;
  std::vector<BonusType> granted;
  explicit RollerWorld(const bt::AnimationCurve& curve) {
    bt::Entity* canvas = w.engine.GetScene().CreateEntity("Canvas");
    canvas->AddBehaviour<bt::Canvas>();
    roller = canvas->AddBehaviour<UI_MenuBonusIconRoller>();
    roller->_rollingCurve = curve;
    for (const char* name : {"speed", "grow", "destroy", "speed"}) {
      bt::Entity* icon = w.engine.GetScene().CreateEntity(name, canvas);
      auto* rect = icon->AddBehaviour<bt::RectTransform>();
      rect->SetSizeDelta({150, 150});
      roller->_icons.emplace_back(rect);
    }
    // Collects what the roller announces: an empty list means that it never landed, and two
    // entries that it landed twice.
    w.hub->OnAddStartBonusAction.Subscribe(this, [this](BonusType t) { granted.push_back(t); });
    w.Run(1);
  }
};

// A curve ending at 0 leaves a last step of nothing, a steep one a step that could jump over
// the window: either way the strip lands, on a speed, size or laser booster, never a key.
TEST(UI_MenuBonusIconRoller, AlwaysLandsOnASpeedSizeOrLaserBooster) {
  std::set<BonusType> seen;
  for (const bt::AnimationCurve& curve : {bt::AnimationCurve::Linear(0, 0, 1, 1), bt::AnimationCurve::Constant(0, 1, 1.7f)}) {
    for (int roll = 0; roll < 12; ++roll) {
      RollerWorld r(curve);
      // Seeds 1 to 12 make each roll repeatable, and must be set before the roll starts. With two
      // curves that gives 24 rolls, each in a new world.
      r.w.engine.GetRandom().Seed(static_cast<uint64_t>(roll) + 1);
      r.roller->_moveStep = 22.0f;
      r.roller->RollAndAddBonus();
      // The 4 s beyond the rolling time leave room for the strip to settle on an icon.
      r.w.RunSeconds(r.roller->_rollTime + 4.0f);
      // Stops the test here on failure, because granted[0] below would read past the end of an
      // empty list.
      ASSERT_EQ(r.granted.size(), 1u) << "roll " << roll << " landed";
      EXPECT_FALSE(r.roller->IsRolling());
      EXPECT_NE(r.granted[0], BonusType::key);
      seen.insert(r.granted[0]);
    }
  }
  EXPECT_EQ(seen.size(), 3u) << "each of the three comes up";
}

// ---- the offer ----

struct OfferFixture : ::testing::Test {
  bt::LogCapture quiet;  // the texts' table is not loaded here
  PrefsScope prefs;
  boostertest::BoosterWorld w;
  // Declared after the world because it is built on the world's engine; members are destroyed in
  // reverse order, so it also goes before that engine does.
  RoundServices services{w.engine};
  Orbitra::Settings* settings = nullptr;
  UI_MenuRandomBonusButton* offer = nullptr;
  bt::Entity* player = nullptr;
  std::vector<bool> blocks;  // OnBlockUIButtonsAction: true = buttons usable
  int mutated = 0;
  static constexpr int kPrice = 30;

  void SetUp() override {
    w.manager->GameSettings = std::make_unique<GameSettingsDatabase>();
    w.manager->GameSettings->RandomBonusPrice = kPrice;
    settings = w.engine.GetScene().CreateEntity("Settings")->AddBehaviour<Orbitra::Settings>();
    services.ads->rewardedAdUnitId = "rewarded";
    services.ads->interstitialAdUnitId = "interstitial";
    services.ads->Init();
    player = w.Saucer(true, 3, {10, 30, 20});
    w.round->SetPlayer(player);
    w.hub->OnBlockUIButtonsAction.Subscribe(this, [this](bool on) { blocks.push_back(on); });
    w.Run(1);
  }
  void Open(int gems) {
    // Gems with an argument adds to the balance, so the difference is passed to reach the wanted
    // amount from whatever is there. This comes before the offer is created, as the balance
    // decides between gems and an advertisement.
    settings->Gems(gems - settings->Gems());
    bt::Entity* canvas = w.engine.GetScene().CreateEntity("Menu");
    canvas->AddBehaviour<bt::Canvas>();
    offer = UI_MenuRandomBonusButton::Create(*canvas);
    offer->SetMutable = [this] { ++mutated; };
    w.Run(1);
  }
  void Press() { offer->_rollButton->Press(); }
  // Counts the recorded random_booster events whose get_type equals `how`. The name is tested
  // first, so the parameter is read only from events of that name; std::get would throw if it were
  // not a string.
  int Boosters(const std::string& how) const {
    int n = 0;
    for (const auto& e : services.analytics->product)
      n += e.name == "random_booster" && std::get<std::string>(AnalyticsRecord::Param(e, "get_type")) == how;
    return n;
  }
};

// The menu's balance is redrawn on OnUpdateUIAction: the update the purchase raises must find
// the price already taken, or the label keeps the old balance until something else updates.
TEST_F(OfferFixture, GemsPayForARollAtThePressAndTheMenuShowsTheBalanceLeft) {
  Open(50);
  ASSERT_TRUE(offer->IsOffered());
  EXPECT_FALSE(offer->_isForReward);
  EXPECT_TRUE(offer->_bonusForGems->ActiveSelf());
  EXPECT_EQ(offer->_gemPriceText->GetText(), "30");
  std::vector<int> balanceShown;
  // Subscribed after the menu is open, so the list holds only balances seen by updates from the
  // press on. The last must be 50 - 30 = 20.
  w.hub->OnUpdateUIAction.Subscribe(this, [this, &balanceShown] { balanceShown.push_back(settings->Gems()); });
  Press();
  EXPECT_EQ(blocks, std::vector<bool>{false}) << "the menu's buttons wait for the roll";
  EXPECT_EQ(settings->Gems(), 50 - kPrice);
  EXPECT_EQ(Boosters("gems"), 1);
  EXPECT_FALSE(offer->_rollButton->Interactable());
  w.RunSeconds(offer->_menuBonusIconRoller->_rollTime + 5.0f);
  EXPECT_EQ(settings->Gems(), 50 - kPrice) << "paid once";
  EXPECT_EQ(Boosters("gems"), 1);
  // The handler writes to a list local to this test, so it is removed once the list has been
  // filled and before more updates are raised.
  w.hub->OnUpdateUIAction.Unsubscribe(this);
  ASSERT_FALSE(balanceShown.empty());
  EXPECT_EQ(balanceShown.back(), 50 - kPrice);
  EXPECT_EQ(blocks, (std::vector<bool>{false, true}));
  ASSERT_TRUE(w.round->SpawnedPlayerBooster) << "a pick-up next to the player";
  // The pick-up lies on the ground straight below the player: same x and z, but y 0.
  EXPECT_EQ(w.round->SpawnedPlayerBooster->Position(), (bt::Vector3{player->Position().x, 0, player->Position().z}));
  const std::string header = offer->_headerText->GetText();
  // The roll is not seeded here, so any of the three names will do; what matters is that the next
  // update does not replace it.
  EXPECT_TRUE(header == "SPEED" || header == "SIZE" || header == "LASER") << header;
  w.hub->OnUpdateUIAction.Raise();
  EXPECT_EQ(offer->_headerText->GetText(), header) << "a bought offer stays as it is";
  w.hub->OnGameStartedAction.Raise();
  EXPECT_FALSE(offer->_isBought) << "offered again after the round";
}

TEST_F(OfferFixture, AtThePriceTheOfferIsAnAdvertisement) {
  // Exactly 30 gems for a price of 30 does not give the gem offer; the balance has to be above the
  // price.
  Open(kPrice);
  EXPECT_TRUE(offer->_isForReward);
  EXPECT_TRUE(offer->_bonusForReward->ActiveSelf());
  EXPECT_FALSE(offer->_bonusForGems->ActiveSelf());

  Press();  // no advertisement ready yet
  // With nothing to show, the press neither blocks the menu nor asks the network for an
  // advertisement, so the player is not left with dead buttons.
  EXPECT_EQ(mutated, 1) << "the button shows that it waits for an advertisement";
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(services.network->Count("show rewarded"), 0);
}

TEST_F(OfferFixture, AnAdvertisementClosedEarlyReleasesTheMenuAndKeepsTheOffer) {
  Open(0);
  services.network->rewardedReady = true;
  Press();
  ASSERT_EQ(services.network->Count("show rewarded"), 1);
  services.network->listener->OnRewardedHidden();  // closed before the reward
  // A reward may still arrive after the advertisement closes, so the outcome is settled only once
  // kLateRewardWait is over; the extra 0.2 s steps past that limit.
  w.RunSeconds(Ravelin::AdsManager::kLateRewardWait + 0.2f);  // no reward comes late either
  EXPECT_EQ(blocks, (std::vector<bool>{false, true}));
  EXPECT_FALSE(offer->_isBought);
  EXPECT_TRUE(offer->_rollButton->Interactable());
  EXPECT_FALSE(w.round->SpawnedPlayerBooster);
  EXPECT_EQ(Boosters("ads"), 0);
}

TEST_F(OfferFixture, AWatchedAdvertisementRollsAFreeBooster) {
  Open(5);
  services.network->rewardedReady = true;
  Press();
  services.network->WatchRewarded();
  w.Run(2);
  // The offer counts as bought as soon as the reward is in, before the strip has landed, so a
  // second press cannot start another roll.
  EXPECT_TRUE(offer->_isBought);
  EXPECT_FALSE(offer->_rollButton->Interactable());
  EXPECT_EQ(Boosters("ads"), 1);
  w.RunSeconds(offer->_menuBonusIconRoller->_rollTime + 5.0f);
  EXPECT_TRUE(w.round->SpawnedPlayerBooster);
  EXPECT_EQ(settings->Gems(), 5) << "free";
  EXPECT_EQ(blocks.back(), true);
}

TEST_F(OfferFixture, HiddenOnceTheRoundHasItsStartBooster) {
  Open(50);
  // With 50 gems the offer would otherwise be open. Spawning the start booster alone is not what
  // is checked: the offer hides by the next interface update.
  w.round->SpawnBonusForPlayer(BonusType::speed);
  w.hub->OnUpdateUIAction.Raise();
  EXPECT_FALSE(offer->IsOffered());
}

}  // namespace
