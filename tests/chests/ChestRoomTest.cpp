// The chest room of one visit, built from the game's own template over the real advertising
// manager (a scripted network): the rewards it draws, what each chest pays, the ways a chest
// opens, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chests/ChestButton.h"
#include "chests/ChestRoom.h"
#include "chests/ChestRoomPanel.h"
#include "chests/ChestRoomTemplates.h"
#include "chests/UI_PrizeReveal.h"
#include "chests/UI_Show3D.h"
#include "chests/UI_chest_button_B.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModelView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"

namespace {

using Ravelin::CustomPrefs;

constexpr float kDt = 0.05f;

// The icon name is the same for each reward, since no test looks at it.
RewardData Reward(RewardType type, RewardGrade grade, int count) { return {type, grade, count, "icon"}; }

// Rewards: best = a chest skin, or 250 gems once the chest group is open; good 100; normal 30.
std::unique_ptr<RewardDatabase> MakeRewards(int best, int good, int normal) {
  auto db = std::make_unique<RewardDatabase>();
  db->Rewards_Best = {Reward(RewardType::skin, RewardGrade::best, 0), Reward(RewardType::star, RewardGrade::best, 250)};
  db->Rewards_Good = {Reward(RewardType::star, RewardGrade::good, 100)};
  db->Rewards_Normal = {Reward(RewardType::star, RewardGrade::normal, 30)};
  // These are weights, not percentages: 1, 10 and 50 give the best grade one draw in 61, and a
  // weight of 0 takes a grade out of the draw.
  db->ChanceFor_Best = best;
  db->ChanceFor_Good = good;
  db->ChanceFor_Normal = normal;
  return db;
}

// Holds one engine with the hub, the advertising services, the manager and the settings, all
// started before a test begins. A test first arranges the preferences and the rewards, then calls
// Open, then presses chests and plays the network's side by hand.
class ChestRoomVisit : public ::testing::Test {
 protected:
  ChestRoomVisit() {
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    services = std::make_unique<RoundServices>(engine);
    services->ads->Init();
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    // The chest skins of this catalogue are C0 and C1. Opening both is what opens the whole chest
    // group.
    manager->StoreItemsDatabase = MakeCatalogue(2, 2, 1);
    manager->RewardDatabase = MakeRewards(1, 10, 50);
    // The settings receive a plain pointer to the catalogue, so a test that replaces the manager's
    // catalogue must also repoint AllPlates.
    scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(manager->StoreItemsDatabase.get());
    hub->OnMissionProgressAction.Subscribe(this, [this](MissionType type, int count) {
      if (type == MissionType::chest_open) chestsCounted += count;
    });
    hub->OnGameUIStateChange.Subscribe(this, [this](GameUIState state) { requests.push_back(state); });
    engine.Frame(kDt);
    // Starting from zero after the first frame lets the tests read the balance as the sum the
    // chests have paid.
    CustomPrefs::SetInt("Gems", 0);
  }

  // The frame after the instantiation starts the room, which draws up its list of rewards then.
  // Rewards, opened skins and FirstChest must therefore be arranged before this call if the list
  // is to depend on them.
  ChestRoom* Open(ChestRoomTemplates::ChestKind kind = ChestRoomTemplates::ChestKind::ForAds) {
    bt::WidgetBuilder ui(engine.GetScene());
    bt::Entity* room = engine.GetScene().Instantiate(ChestRoomTemplates::Room(kind), ui.AddCanvas("c", 0));
    engine.Frame(kDt);
    return room->GetBehaviour<ChestRoom>();
  }
  // Key chests are a type of their own, so they are collected from the room's children rather than
  // taken from _chests.
  std::vector<UI_chest_button_B*> KeyChests(ChestRoom& room) {
    return room.GetEntity().GetBehavioursInChildren<UI_chest_button_B>();
  }
  // at() throws on an index the room does not have, which fails the test instead of reading past
  // the end.
  ChestButton& Chest(ChestRoom& room, size_t i) { return *room._chests.at(i).Get(); }
  // An unset reference counts as not shown. Only the button's own flag is read, so a hidden parent
  // makes no difference.
  static bool Shown(const bt::Ref<bt::Button>& b) { return b && b->GetEntity().ActiveSelf(); }
  int Gems() { return CustomPrefs::GetInt("Gems", 0); }

  PrefsScope prefs;
  bt::Engine engine;
  EventManager* hub;
  // Declared after the engine it was built with, so it is destroyed before it.
  std::unique_ptr<RoundServices> services;
  GameManager* manager;
  int chestsCounted = 0;
  std::vector<GameUIState> requests;
};

// The stored FirstChest flag, still 0 here, overrides the weighted draw. By weight alone the skin
// would come out about once in 61 tries, so luck would hardly make this pass.
TEST_F(ChestRoomVisit, FirstChestEverGivesTheSkinAndSelectsItAtOnce) {
  ChestRoom* room = Open();
  ASSERT_EQ(room->_chests.size(), 3u);
  EXPECT_FALSE(Shown(room->ContinueButton));
  EXPECT_EQ(manager->RewardDatabase->SettedRewards.size(), 3u) << "best, good, normal";
  Chest(*room, 0)._chestButton->Press();  // weights 1 : 10 : 50, yet the best comes out

  const std::string selected = CustomPrefs::GetString("SelectedUFO", "");
  // Either chest skin may be picked, so the test accepts both and uses the chosen name from here
  // on.
  ASSERT_TRUE(selected == "C0" || selected == "C1") << selected;
  EXPECT_TRUE(manager->StoreItemsDatabase->GetUFOByName(selected)->IsOpen);
  EXPECT_EQ(CustomPrefs::GetInt("FirstChest", 0), 1);
  EXPECT_TRUE(room->IsBestRewardGet);
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(chestsCounted, 1);
  EXPECT_TRUE(Chest(*room, 0)._isOpened);
  // An opened chest no longer takes presses, so it cannot pay twice.
  EXPECT_FALSE(Chest(*room, 0)._chestButton->Interactable());
  EXPECT_NE(Chest(*room, 0).show3d->Prize(), nullptr) << "the won skin is shown in 3D";
  EXPECT_EQ(Chest(*room, 0)._rewardText->GetText(), selected) << "and named";
  EXPECT_TRUE(Shown(room->ContinueButton));
  EXPECT_FALSE(room->IsFree);
  EXPECT_TRUE(Chest(*room, 1)._openForReward->ActiveSelf()) << "the others now open for an advertisement";
}

// The won skin is revealed over the frames that follow the opening: the burst swells and
// fades, the skin grows in (past its size, then back) and settles to a slow turn, its name
// fades in last; a tap anywhere ends it at once. The prize is paid before any of it.
struct RevealPose {
  float burstAlpha, prizeScale, spin, nameAlpha;
  // Whether the button that catches the tap is active. While it is, a press ends the reveal and
  // does not reach the chests.
  bool catcher;
};

TEST_F(ChestRoomVisit, AWonSkinIsRevealedOverTheFrameTimeAndATapEndsIt) {
  for (const bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "tapped" : "watched to the end");
    // Gives each pass its own preferences, so FirstChest is unset again and the second pass wins a
    // skin too.
    PrefsScope fresh;
    // The first pass opened a skin in the old catalogue. The assignment also destroys that
    // catalogue, so the settings have to be repointed before anything else uses them.
    manager->StoreItemsDatabase = MakeCatalogue(2, 2, 1);
    Orbitra::Settings::Instance()->AllPlates = manager->StoreItemsDatabase.get();  // it saves the new one
    ChestRoom* room = Open();
    ChestButton& chest = Chest(*room, 0);
    auto* reveal = chest.GetEntity().GetBehaviour<UI_PrizeReveal>();
    ASSERT_NE(reveal, nullptr);
    chest._chestButton->Press();
    ASSERT_TRUE(room->IsBestRewardGet) << "the first chest ever gives the skin";
    const std::string won = CustomPrefs::GetString("SelectedUFO", "");
    EXPECT_TRUE(manager->StoreItemsDatabase->GetUFOByName(won)->IsOpen) << "paid before the reveal";
    ASSERT_TRUE(reveal->Playing());
    bt::Entity* prize = &reveal->_prize->GetEntity();
    bt::Button* catcher = reveal->_skip.Get();
    // Reads the live values at each call, so a pose kept in a variable is a snapshot that can be
    // compared with later ones.
    auto pose = [&] {
      return RevealPose{reveal->_burst->GetColor().a, prize->LocalScale().x, reveal->_prize->SpinSpeed(),
                        reveal->_name->GetColor().a, catcher->GetEntity().ActiveInHierarchy()};
    };
    const RevealPose start = pose();
    EXPECT_EQ(start.prizeScale, 0.0f);
    EXPECT_EQ(start.nameAlpha, 0.0f);
    EXPECT_TRUE(start.catcher);
    EXPECT_EQ(chest._rewardText->GetText(), won) << "named from the start, shown last";
    if (tap) {
      // One frame passes first, so the tap lands in the middle of the reveal and not at its very
      // start.
      engine.Frame(kDt);
      catcher->Press();
      // The second chest still offers its advertisement, so the tap was used up by the catcher.
      EXPECT_TRUE(Chest(*room, 1)._openForReward->ActiveSelf()) << "the tap opened no other chest";
    } else {
      float biggest = 0.0f, lastSpin = start.spin;
      bool burstSeen = false;
      constexpr float kStep = 1.0f / 64.0f;  // exact in binary
      // The loop stops short of the end so that the catcher can be expected in each of its frames.
      // At most two steps, about 0.031 s, are then left, and the frame of 0.05 s after the loop
      // covers them.
      for (float t = kStep; t < UI_PrizeReveal::kDuration - kStep; t += kStep) {
        engine.Frame(kStep);
        const RevealPose p = pose();
        burstSeen = burstSeen || p.burstAlpha > 0.5f;
        // The largest size is kept because the overshoot lasts only a few frames and the skin is
        // back at 1 by the end.
        biggest = std::max(biggest, p.prizeScale);
        EXPECT_LE(p.spin, lastSpin) << "the spin only slows";
        lastSpin = p.spin;
        if (t < UI_PrizeReveal::kNameStart) {
          EXPECT_EQ(p.nameAlpha, 0.0f) << t;
        }
        EXPECT_TRUE(p.catcher);
      }
      EXPECT_TRUE(burstSeen);
      EXPECT_GT(biggest, 1.05f) << "the skin pops past its size";
      engine.Frame(kDt);
    }
    // Both ways meet here: a tap must leave exactly the pose that watching to the end leaves.
    const RevealPose end = pose();
    EXPECT_FALSE(reveal->Playing());
    EXPECT_FLOAT_EQ(end.prizeScale, 1.0f);
    EXPECT_FLOAT_EQ(end.nameAlpha, 1.0f);
    EXPECT_FLOAT_EQ(end.spin, UI_PrizeReveal::kSettledSpin);
    EXPECT_FALSE(end.catcher) << "the room takes presses again";
    EXPECT_FALSE(reveal->_burst->GetEntity().ActiveSelf());
    EXPECT_TRUE(Shown(room->ContinueButton));
    room->GetEntity().GetScene().Destroy(&room->GetEntity());
    // Lets the removal take effect before the next pass builds its own room.
    engine.Frame(kDt);
  }
}

TEST_F(ChestRoomVisit, WithTheChestGroupOpenTheBestRewardIsGems) {
  // With the flag set the forced skin of the first chest is out of the way, and the list decides.
  CustomPrefs::SetInt("FirstChest", 1);
  for (const char* name : {"C0", "C1"}) manager->StoreItemsDatabase->OpenUFO(name, "chest");
  CustomPrefs::SetString("SelectedUFO", "S0");
  manager->RewardDatabase = MakeRewards(1, 0, 0);  // only the best can be drawn
  ChestRoom* room = Open();
  // Read before any press, since the choice between skin and gems is made when the room draws up
  // its list.
  EXPECT_EQ(manager->RewardDatabase->SettedRewards.front().RewardType, RewardType::star);
  Chest(*room, 0)._chestButton->Press();
  EXPECT_EQ(Gems(), 250);
  EXPECT_EQ(Chest(*room, 0)._rewardText->GetText(), "250");
  EXPECT_EQ(CustomPrefs::GetString("SelectedUFO", ""), "S0");
  // The grade is best, yet the flag stays false: it goes with winning a skin, not with the grade.
  EXPECT_FALSE(room->IsBestRewardGet);
}

// The list still holds the skin, but both chest skins are opened before the press. The chest must
// notice this when it pays and give the 250 gems of the best grade instead.
TEST_F(ChestRoomVisit, ASkinRewardWithNoChestSkinLeftPaysTheBestGems) {
  CustomPrefs::SetInt("FirstChest", 1);
  manager->RewardDatabase = MakeRewards(1, 0, 0);
  ChestRoom* room = Open();  // drawn while a chest skin was locked
  for (const char* name : {"C0", "C1"}) manager->StoreItemsDatabase->OpenUFO(name, "chest");
  Chest(*room, 0)._chestButton->Press();
  EXPECT_EQ(Gems(), 250);
  EXPECT_TRUE(Chest(*room, 0)._isOpened);
}

TEST_F(ChestRoomVisit, ARoomWithNothingToDrawKeepsItsChestsClosedAndSpendsNoAd) {
  manager->RewardDatabase = MakeRewards(0, 0, 0);
  ChestRoom* room = Open();
  // An advertisement is ready, so its absence cannot be the reason why none is shown.
  services->network->rewardedReady = true;
  Chest(*room, 0)._chestButton->Press();
  EXPECT_FALSE(Chest(*room, 0)._isOpened);
  EXPECT_TRUE(room->IsFree) << "the free opening is kept";
  EXPECT_EQ(CustomPrefs::GetInt("FirstChest", 0), 0) << "no reward, no first chest";
  EXPECT_EQ(chestsCounted, 0);
  // Once every reward is out, a further chest asks for no advertisement.
  manager->RewardDatabase->SettedRewards.clear();
  // Together with the emptied list this is the state after the last reward: no free opening left
  // and nothing to win, so an advertisement would be watched for nothing.
  room->IsFree = false;
  Chest(*room, 1)._chestButton->Press();
  EXPECT_EQ(services->network->Count("show rewarded"), 0);
}

TEST_F(ChestRoomVisit, FurtherChestsOpenOnlyAfterAWatchedAdvertisement) {
  ChestRoom* room = Open();
  Chest(*room, 0)._chestButton->Press();
  services->network->rewardedReady = true;
  Chest(*room, 1)._chestButton->Press();
  ASSERT_EQ(services->network->Count("show rewarded"), 1);
  services->network->listener->OnRewardedHidden();  // closed before the reward
  // Thirty frames give the advertising manager time to pass the outcome on, so a chest that opened
  // late would be caught.
  engine.RunSeconds(1.5f, kDt);
  EXPECT_FALSE(Chest(*room, 1)._isOpened) << "not watched: nothing changes";
  // Makes sure the second try shows an advertisement at once instead of waiting for one.
  services->network->rewardedReady = true;
  Chest(*room, 1)._chestButton->Press();
  services->network->WatchRewarded();
  engine.RunSeconds(1.5f, kDt);
  EXPECT_TRUE(Chest(*room, 1)._isOpened);
  // The first chest paid a skin and no gems, so this balance can only come from the second one, as
  // 100 or 30.
  EXPECT_GT(Gems(), 0);
  EXPECT_EQ(room->OpenedChestCount, 2);
  EXPECT_EQ(chestsCounted, 2);
}

TEST_F(ChestRoomVisit, WithoutAnAdvertisementAChestWaitsOnceAndPlaysItWhenReady) {
  ChestRoom* room = Open();
  Chest(*room, 0)._chestButton->Press();
  ChestButton& second = Chest(*room, 1);
  second._chestButton->Press();
  // A press during the wait must not start a second wait, or two advertisements would be asked for
  // later.
  second._chestButton->Press();
  EXPECT_TRUE(second.Waiting());
  engine.RunSeconds(0.5f, kDt);
  EXPECT_EQ(services->network->Count("show rewarded"), 0);
  services->network->rewardedReady = true;
  // Four frames suffice for the waiting chest to notice the advertisement, without another press.
  engine.RunSeconds(0.2f, kDt);
  EXPECT_EQ(services->network->Count("show rewarded"), 1) << "two presses, one wait, one advertisement";
  EXPECT_FALSE(second.Waiting());
}

// Leaving after one chest may show an interstitial; after two it never does.
TEST_F(ChestRoomVisit, ContinueAsksForTheFadeAndAnInterstitialOnlyAfterOneChest) {
  for (int chests : {1, 2}) {
    SCOPED_TRACE(chests);
    // Otherwise the interstitial of the first pass could be the reason why none comes in the
    // second. Cleared, only the number of opened chests decides.
    CustomPrefs::SetString("ShowedInterTime", "");
    services->network->calls.clear();
    ChestRoom* room = Open();
    for (int i = 0; i < chests; ++i) {
      services->network->rewardedReady = true;
      Chest(*room, static_cast<size_t>(i))._chestButton->Press();
      // The first chest of each room is free, so there is an advertisement to watch only from the
      // second on.
      if (i > 0) services->network->WatchRewarded();
      engine.RunSeconds(1.5f, kDt);
    }
    services->network->interstitialReady = true;
    // Drops earlier requests, so the comparison below sees only what the Continue button asks for.
    requests.clear();
    room->ContinueButton->Press();
    EXPECT_EQ(services->network->Count("show interstitial"), chests == 1 ? 1 : 0);
    EXPECT_EQ(requests, std::vector<GameUIState>{GameUIState::fade});
    const auto* sent = services->analytics->Last("chest_room");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(AnalyticsRecord::Param(*sent, "chest_opened"), bt::AnalyticsValue(chests));
    services->network->CloseInterstitial();
    engine.RunSeconds(1.5f, kDt);
    engine.GetScene().Destroy(&room->GetEntity());
  }
}

// The first chest is free and each further one needs a key, earned by an advertisement. The key
// button is therefore offered after the first and the second chest, and not after the third, when
// nothing is left to open.
TEST_F(ChestRoomVisit, KeyChestsOpenOnlyWithAKeyAndOfferKeysAfterTheFirstTwo) {
  ChestRoom* room = Open(ChestRoomTemplates::ChestKind::ForKeys);
  std::vector<UI_chest_button_B*> chests = KeyChests(*room);
  ASSERT_EQ(chests.size(), 3u);
  ASSERT_TRUE(room->_addKeyButton);
  EXPECT_FALSE(Shown(room->_addKeyButton));
  chests[0]->_chestButton->Press();
  EXPECT_TRUE(chests[0]->_isOpened);
  chests[1]->_chestButton->Press();
  EXPECT_FALSE(chests[1]->_isOpened) << "no key in hand";
  for (size_t next : {1u, 2u}) {
    SCOPED_TRACE(next);
    ASSERT_TRUE(Shown(room->_addKeyButton));
    services->network->rewardedReady = true;
    room->_addKeyButton->Press();
    services->network->WatchRewarded();
    engine.RunSeconds(1.5f, kDt);
    // The key is the same flag as the free opening and is good for one chest, so the button hides
    // while it is in hand.
    EXPECT_TRUE(room->IsFree);
    EXPECT_FALSE(Shown(room->_addKeyButton));
    chests[next]->_chestButton->Press();
    EXPECT_TRUE(chests[next]->_isOpened);
  }
  EXPECT_EQ(room->OpenedChestCount, 3);
  EXPECT_FALSE(Shown(room->_addKeyButton)) << "no key after the third chest";
}

// The worn saucer waits in the menu behind the room: hidden while the room is shown, back after.
TEST_F(ChestRoomVisit, PanelMakesOneRoomPerVisitHidesTheWornSaucerAndRemovesItWithTheReload) {
  bt::Scene& scene = engine.GetScene();
  bt::Entity* player = scene.CreateEntity("player");
  // The worn saucer is the controller's player, with its renderers on child entities.
  scene.CreateEntity("round")->AddBehaviour<GameController>()->SetPlayer(player);
  auto* model = scene.CreateEntity("model", player)->AddBehaviour<bt::MeshRenderer>();
  auto* shield = scene.CreateEntity("shield", player)->AddBehaviour<bt::MeshRenderer>();
  // Off before the visit, so the panel must remember which renderers it hid itself rather than
  // switch all of them on afterwards.
  shield->SetEnabled(false);
  bt::WidgetBuilder ui(scene);
  auto* panel = ui.AddPanel(ui.AddCanvas("c", 0), "Chests")->GetEntity().AddBehaviour<ChestRoomPanel>();
  panel->_chestRoomPanel = ChestRoomTemplates::Room();
  engine.Frame(kDt);
  hub->OnGameUIStateChange.Raise(GameUIState::chestroom);
  engine.Frame(kDt);
  bt::Entity* room = panel->_spawnedPanel.Get();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(model->Enabled()) << "the saucer would show behind the middle chest";
  // The same state arriving twice must keep the present room, since a second one would draw new
  // rewards.
  hub->OnGameUIStateChange.Raise(GameUIState::chestroom);
  EXPECT_EQ(panel->_spawnedPanel.Get(), room);
  EXPECT_FALSE(Orbitra::Settings::Instance()->HasKey) << "the visit spends the chest";
  hub->OnReloadSceneAction.Raise();
  engine.Frame(kDt);
  EXPECT_EQ(panel->_spawnedPanel.Get(), nullptr);
  // The scene is searched as well, because an empty reference alone could also mean that the panel
  // had merely let go of a living room.
  EXPECT_EQ(scene.FindObjectOfType<ChestRoom>(), nullptr);
  EXPECT_TRUE(model->Enabled());
  EXPECT_FALSE(shield->Enabled()) << "what was off stays off";
}

// The weighted draw: an entry of weight 0 is never drawn, and a visit never draws a reward twice.
TEST(RewardDatabaseRoll, WeightZeroIsNeverDrawnAndEachRewardComesOutOnce) {
  // The fixed seed makes the run repeatable, and 200 visits give a wrongly drawn reward plenty of
  // chances to appear.
  bt::Random random(11);
  for (int visit = 0; visit < 200; ++visit) {
    auto db = MakeRewards(0, 3, 5);
    db->SetRewardsList(true, random);
    // Draws until GetReward returns null. That happens while the best reward is still listed,
    // because the weight left is then 0.
    std::vector<RewardGrade> drawn;
    while (const RewardData* r = db->GetReward(random, false)) drawn.push_back(r->RewardGrade);
    ASSERT_EQ(drawn.size(), 2u) << "the best reward of weight 0 stays in the room";
    EXPECT_NE(drawn[0], drawn[1]);
    // Each draw takes its reward off the list: three listed, two drawn, one left.
    EXPECT_EQ(db->SettedRewards.size(), 1u);
    EXPECT_EQ(db->SettedRewards.front().RewardGrade, RewardGrade::best);
  }
}

}  // namespace
