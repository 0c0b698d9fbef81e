/*
 * Plays the end of a round, from the settled place to the buttons offered, over a scripted
 * advertising network. The shared fixture builds the scene, raises the start of a game and looks
 * up the panel's two behaviours; settling a place then credits XP and gems, and frames are run
 * until the bar stops filling. Tests read the labels, the stored gems, the level and the visible
 * buttons, and press buttons to follow an offer through its video. Variants of the fixture run
 * tables of results, keys, button rows, fill speeds and starting XP. The last tests need no scene
 * and read the spacing of advertisements from stored preferences.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/input/Input.h"
#include "platform/ui/WidgetBuilder.h"
#include "progression/InterstitialPacing.h"
#include "progression/UIEndGame.h"
#include "progression/UI_EndGameProgress.h"
#include "progression/UI_RankIndicator.h"
#include "progression/UI_VictoryPanel.h"

namespace {

using Ravelin::CustomPrefs;

// Seconds of game time in one frame. The frame caps below follow from it: 400 frames are 20
// seconds.
constexpr float kDt = 0.05f;

// A ladder of four ranks (100, 200, 300 XP; the first pays 50 gems) and a place table paying
// 80 XP and 30 gems for the first place; the round-end panel made as a round start makes it.
class RoundEnd : public ::testing::Test {
 protected:
  RoundEnd() : catalogue(MakeCatalogue(3, 1, 1)) {
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    services = std::make_unique<RoundServices>(engine);
    services->ads->Init();
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    manager->RanksDatabase = std::make_unique<RanksDatabase>();
    // Each number is the XP needed to climb into that rank from the one before, not a running
    // total: 340 XP from nothing spends 100, then 200, and leaves 40 at level 2.
    for (int xp : {0, 100, 200, 300})
      manager->RanksDatabase->Ranks.push_back(Rank{"R", xp, RankRewardType::gold, 50, "icon", "rank"});
    scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    bt::WidgetBuilder ui(scene);
    holder = ui.AddPanel(ui.AddCanvas("c", 0), "EndGame")->GetEntity().AddBehaviour<UIEndGame>();
    holder->_endGamePanel = EndGameTemplates::Panel();
    // This frame runs before the rewards, level and XP are filled in, so whatever the behaviours
    // set up in their first frame cannot overwrite the values chosen here.
    engine.Frame(kDt);
    manager->EndGameRewardsDatabase = std::make_unique<EndGameRewardsDatabase>();
    manager->EndGameRewardsDatabase->XPForEndGame = {80, 40};
    manager->EndGameRewardsDatabase->GemsForEndGame = {30, 10};
    manager->PlayerLevel = 0;
    manager->PlayerXp = 0;
    // These point into the Ranks vector. Adding ranks or replacing the database after this would
    // leave them dangling; a test that needs other ranks edits the elements in place.
    manager->CurRank = &manager->RanksDatabase->Ranks[0];
    manager->NextRank = &manager->RanksDatabase->Ranks[1];
    manager->PlayerMaxXp = 100;
    CustomPrefs::SetInt("Gems", 0);
    hub->OnGameStartedAction.Raise();
    engine.Frame(kDt);
    // The panel is looked up after the start event and a frame, because the round's start is what
    // makes it.
    victory = holder->Panel()->GetBehaviour<UI_VictoryPanel>();
    progress = holder->Panel()->GetBehaviour<UI_EndGameProgress>();
  }

  /// The round is settled at `place` and its screen shown; the bar fills to its end.
  void Finish(int place) {
    // The place counts from zero: 0 is the winner, is shown as "1" and takes the first entry of
    // both reward lists.
    manager->SetRewardForRank(place);
    // The cap keeps a bar that does not finish from hanging the run; the loop then gives up after
    // 400 frames and the test's own checks fail.
    for (int i = 0; i < 400 && progress->IsFilling(); ++i) engine.Frame(kDt);
  }
  // Reads the button's own switch, not its parents', and counts an unset reference as hidden.
  static bool Shown(const bt::Ref<bt::Button>& b) { return b && b->GetEntity().ActiveSelf(); }
  int Gems() { return CustomPrefs::GetInt("Gems", 0); }

  // Members are built in this order and destroyed in reverse, so the preference scope surrounds
  // everything that may read or write preferences, and the services, which are built on the
  // engine, go before it.
  PrefsScope prefs;
  std::unique_ptr<StoreItemsDatabase> catalogue;
  bt::Engine engine;
  EventManager* hub;
  std::unique_ptr<RoundServices> services;
  GameManager* manager;
  UIEndGame* holder;
  // Both stay null if the panel lacks the behaviour, which the first test checks for victory
  // before using it.
  UI_VictoryPanel* victory = nullptr;
  UI_EndGameProgress* progress = nullptr;
};

TEST_F(RoundEnd, ShowsThePlaceCreditsTheRoundOnceAndRevealsTheButtonsWhenFilled) {
  ASSERT_NE(victory, nullptr);
  Finish(0);
  EXPECT_EQ(progress->_placeText->GetText(), "1");
  EXPECT_EQ(progress->_rewardXPText->GetText(), "+80");
  EXPECT_EQ(progress->_rewardGemText->GetText(), "+30");
  EXPECT_EQ(manager->PlayerXp, 80);
  EXPECT_EQ(Gems(), 30);
  EXPECT_EQ(progress->ShownXP(), 80.0f);
  EXPECT_EQ(progress->_buttons->Alpha(), 1.0f);
  // The round's 80 XP on a level that needs 100 put the bar at 80 %, above the 75 % from which a
  // rank-up is offered.
  EXPECT_EQ(victory->Offered(), UI_VictoryPanel::Result::up_rank) << "80 % of the level";
  EXPECT_TRUE(Shown(victory->m_CollectButton));
  EXPECT_TRUE(Shown(victory->m_UpRankForRewardButton));
  EXPECT_TRUE(Shown(victory->m_X2ForRewardButton));
}

TEST_F(RoundEnd, UpRankPaysTheLevelsXpButNotTheRoundsGemsAgain) {
  Finish(0);
  services->network->rewardedReady = true;
  victory->m_UpRankForRewardButton->Press();
  ASSERT_EQ(services->network->Count("show rewarded"), 1);
  services->network->WatchRewarded();
  for (int i = 0; i < 400 && progress->IsFilling(); ++i) engine.Frame(kDt);
  EXPECT_EQ(manager->PlayerLevel, 1);
  EXPECT_EQ(manager->PlayerXp, 0);
  // The bar stood at 80 of 100, so the video completes the level and leaves 0 XP. Crediting the
  // round's gems a second time would show as 110 instead of 80.
  EXPECT_EQ(Gems(), 30 + 50) << "the round's 30 once, the rank's 50";
  EXPECT_FALSE(Shown(victory->m_UpRankForRewardButton));
  EXPECT_TRUE(victory->IsRewardShowed());
  EXPECT_FALSE(CustomPrefs::GetString(InterstitialPacing::kShowedInterTime).empty());
  // An interstitial is made available first, so a count of 0 below means that it was held back,
  // not that there was none to show.
  services->network->interstitialReady = true;
  victory->m_CollectButton->Press();
  EXPECT_EQ(services->network->Count("show interstitial"), 0) << "no interstitial right after a rewarded one";
}

// The "+N" labels show what the screen credited, through a doubled reward and gems bought after.
TEST_F(RoundEnd, DoubledRewardCreditsTheRoundOnceMoreAfterAWatchedVideo) {
  Finish(1);  // 40 XP, 10 gems
  services->network->rewardedReady = true;
  victory->m_X2ForRewardButton->Press();
  ASSERT_EQ(services->network->Count("show rewarded"), 1) << "at the double_reward placement";
  services->network->WatchRewarded();
  for (int i = 0; i < 400 && progress->IsFilling(); ++i) engine.Frame(kDt);
  // The second place pays 40 XP and 10 gems; the video credits the same again, giving 80 and 20.
  // The XP stays below 100, so no rank's gems mix into the total.
  EXPECT_EQ(manager->PlayerXp, 80);
  EXPECT_EQ(Gems(), 20);
  EXPECT_FALSE(Shown(victory->m_X2ForRewardButton));
  EXPECT_EQ(progress->_rewardXPText->GetText(), "+80");
  EXPECT_EQ(progress->_rewardGemText->GetText(), "+20");

  // The catalogue's ownership passes to the manager and the fixture's pointer is empty from here
  // on. The object itself does not move, so the pointer handed to Settings earlier still names it.
  manager->StoreItemsDatabase = std::move(catalogue);  // the add-gems offer's price list
  const int bought = manager->StoreItemsDatabase->GemsCountForReward();
  ASSERT_GT(bought, 0);
  // The offer is set by hand, so this part does not depend on which one the panel would pick at 80
  // XP.
  victory->SetRewardButton(UI_VictoryPanel::Result::add_gems);
  services->network->rewardedReady = true;
  victory->m_AddGemsForRewardButton->Press();
  ASSERT_EQ(services->network->Count("show rewarded"), 2) << "at the add_gems placement";
  services->network->WatchRewarded();
  engine.Frame(kDt);
  EXPECT_EQ(Gems(), 20 + bought);
  // The label adds up all that this screen has credited: 10 for the round, 10 for doubling it and
  // the gems bought since, not just the latest grant.
  EXPECT_EQ(progress->_rewardGemText->GetText(), "+" + std::to_string(20 + bought));
}

TEST_F(RoundEnd, OfflineOffersOnlyCollect) {
  // Set before the round is settled, because the offer is chosen as the screen comes up. The same
  // place offers a rank-up when online, so the missing buttons come from being offline.
  engine.Service<bt::Reachability>().SetOverride(false);
  Finish(0);
  EXPECT_EQ(victory->Offered(), UI_VictoryPanel::Result::collect);
  EXPECT_TRUE(Shown(victory->m_CollectButton));
  EXPECT_FALSE(Shown(victory->m_UpRankForRewardButton));
  EXPECT_FALSE(Shown(victory->m_AddGemsForRewardButton));
  EXPECT_FALSE(Shown(victory->m_X2ForRewardButton));
  // Starts as a state other than the expected one, so reading fade afterwards shows that the press
  // raised the event.
  GameUIState asked = GameUIState::menu;
  hub->OnGameUIStateChange.Subscribe(this, [&](GameUIState s) { asked = s; });
  victory->m_CollectButton->Press();
  EXPECT_EQ(asked, GameUIState::fade);
  EXPECT_FALSE(victory->m_CollectButton->Interactable()) << "pressed once";
}

// One way for a round to end: the controller's result and loss flag going in, and the name of the
// title's entity expected to show.
struct EndedAs {
  const char* name;
  const char* result;
  bool lost;
  const char* title;  // the one title shown
};

class RoundEndTitle : public RoundEnd, public ::testing::WithParamInterface<EndedAs> {};

TEST_P(RoundEndTitle, SaysHowTheRoundEnded) {
  // The base fixture has no round controller, so one is added here. Its result must be in place
  // before Finish, which brings up the screen with its title.
  auto* round = engine.GetScene().CreateEntity("round")->AddBehaviour<GameController>();
  round->GameResult = GetParam().result;
  round->IsPlayerLose = GetParam().lost;
  Finish(GetParam().lost ? 1 : 0);
  std::string shown;
  // Joins the names of all visible titles with "+", so two at once would read "Win+Lose" and none
  // would read "". One comparison thus checks that exactly the right title shows.
  for (const bt::Ref<bt::Text>* title : {&victory->_endGameWinText, &victory->_endGameTimeOutText, &victory->_endGameLoseText})
    if ((*title)->GetEntity().ActiveSelf()) shown += (shown.empty() ? "" : "+") + (*title)->GetEntity().Name();
  EXPECT_EQ(shown, GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Results, RoundEndTitle,
                         ::testing::Values(EndedAs{"EveryRivalTaken", "kill_all", false, "Win"},
                                           EndedAs{"ClockRanOut", "time_out", false, "TimeOut"},
                                           EndedAs{"Abducted", "dead", true, "Lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through two ranks in one fill the left badge follows the rank reached and the right one always
// shows the rank the bar fills towards.
TEST_F(RoundEnd, BadgesShowTheReachedAndTheNextRankThroughAMultiRankFill) {
  const char* icons[] = {"icons/ranks/bronze_1", "icons/ranks/bronze_2", "icons/ranks/bronze_3", "icons/ranks/bronze_4"};
  // Changed inside the existing elements, so the CurRank and NextRank pointers taken by the
  // fixture stay valid.
  for (int i = 0; i < 4; ++i) manager->RanksDatabase->Ranks[static_cast<std::size_t>(i)].RankIcon = icons[i];
  manager->EndGameRewardsDatabase->XPForEndGame = {340, 40};  // 100 to the first rank, 200 to the second, 40 over
  UI_RankIndicator* badges = progress->_curRankIndicator.Get();
  manager->SetRewardForRank(0);
  std::vector<std::pair<std::string, std::string>> seen;
  // Twice the usual cap, because the bar has to travel through two whole ranks and part of a
  // third.
  for (int i = 0; i < 800 && progress->IsFilling(); ++i) {
    engine.Frame(kDt);
    std::pair<std::string, std::string> now{badges->PrevRank->Sprite(), badges->NextRank->Sprite()};
    // A pair is recorded when it differs from the last one. Badges that were wrong for even a
    // single frame would add an entry and break the comparison with the three expected pairs.
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(seen, (std::vector<P>{P{icons[0], icons[1]}, P{icons[1], icons[2]}, P{icons[2], icons[3]}}));
  EXPECT_EQ(progress->ShownLevel(), 2);
}

// The chest bar fills by the keys held and counts them; a ready chest shows its word instead.
struct ChestCase {
  const char* name;
  int keys;
  bool ready;
  // A key is worth 0.33 of the bar, so two give 0.66 and a full set 0.99 rather than 1.
  float fill;
  const char* count;  // "" when the bar is hidden
};

class RoundEndChest : public RoundEnd, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(RoundEndChest, BarFillsAndCountsTheKeys) {
  const ChestCase& c = GetParam();
  CustomPrefs::Set(PrefKeys::Keys, c.keys);
  // The keys and the flag change after the panel was made, so the chest display has to be
  // refreshed by the call below.
  Orbitra::Settings::Instance()->HasKey = c.ready;
  progress->SetChestProgress();
  EXPECT_FLOAT_EQ(progress->_chestProgressImage->FillAmount(), c.fill);
  EXPECT_EQ(progress->_chestIsReadyText->GetEntity().ActiveSelf(), c.ready);
  // Looks through the parents as well, because the count is also hidden when something above it is
  // switched off.
  EXPECT_EQ(progress->_chestKeysText->GetEntity().ActiveInHierarchy(), !c.ready);
  if (!c.ready) {
    EXPECT_EQ(progress->_chestKeysText->GetText(), c.count);
  }
}

// "Ready" holds 0 keys yet expects 0.99: once a chest is ready, the flag decides the fill and the
// key count no longer matters.
INSTANTIATE_TEST_SUITE_P(Keys, RoundEndChest,
                         ::testing::Values(ChestCase{"None", 0, false, 0.0f, "0/3"}, ChestCase{"One", 1, false, 0.33f, "1/3"},
                                           ChestCase{"Two", 2, false, 0.66f, "2/3"}, ChestCase{"Ready", 0, true, 0.99f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every subset of the row is centred with no overlap; a ready chest is the only button.
struct RowCase {
  const char* name;
  int playerXp;  // of 100: at 75 % or more rising a rank is offered
  bool key;      // a chest is ready
  // Names of the visible buttons in child order, which the test also takes as their order from
  // left to right.
  std::vector<const char*> buttons;
};

class RoundEndRow : public RoundEnd, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RoundEndRow, ShownButtonsAreCentredWithoutGaps) {
  manager->PlayerXp = GetParam().playerXp;
  // With no XP from the round the level stays exactly at playerXp, so 80 of 100 reaches the 75 %
  // for a rank-up and 0 does not.
  manager->EndGameRewardsDatabase->XPForEndGame = {0, 0};
  Finish(0);
  if (GetParam().key) victory->SetRewardButton(UI_VictoryPanel::Result::chests);  // what a ready chest offers
  bt::Entity* row = victory->m_CollectButton->GetEntity().Parent();
  std::vector<std::string> names;
  // Starting values beyond any real position, so the first visible button sets all three.
  float lo = 1e9f, hi = -1e9f, lastRight = -1e9f;
  for (int i = 0; i < row->ChildCount(); ++i) {
    bt::Entity* b = row->Child(i);
    if (!b->ActiveSelf()) continue;
    names.push_back(b->Name());
    bt::Rect r = b->GetBehaviour<bt::RectTransform>()->GetRect();
    // The rectangle is relative to the button's own position, so adding the two gives the left
    // edge in the row. A button at 60 with a rectangle from -50 and a width of 100 spans 10 to
    // 110.
    float left = b->GetBehaviour<bt::RectTransform>()->AnchoredPosition().x + r.x;
    EXPECT_GE(left, lastRight) << b->Name() << " overlaps the button before it";
    lastRight = left + r.width;
    lo = std::min(lo, left);
    hi = std::max(hi, lastRight);
  }
  EXPECT_EQ(names, std::vector<std::string>(GetParam().buttons.begin(), GetParam().buttons.end()));
  // Zero is the middle of the row, so the outer edges of a centred group cancel out: -150 and 150
  // add up to 0. Half a unit is left for rounding.
  EXPECT_NEAR(lo + hi, 0.0f, 0.5f) << "centred in the row";
}

INSTANTIATE_TEST_SUITE_P(
    Subsets, RoundEndRow,
    ::testing::Values(RowCase{"Collect", 0, false, {"Collect", "X2"}},
                      RowCase{"RankUp", 80, false, {"Collect", "UpRank", "X2"}},
                      RowCase{"ChestOnly", 80, true, {"OpenChest"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On a phone held upright (390 x 844 at pixel ratio 3) the card with a full row, its ad badges
// included, stays on the screen; on a landscape screen it keeps its size.
TEST_F(RoundEnd, AFullRowStaysOnANarrowPhoneScreen) {
  manager->PlayerXp = 80;  // rising a rank is offered: three buttons
  // With nothing to gain, the level stays at 80 of 100 after each Finish, so both screens are
  // tested with the same three buttons.
  manager->EndGameRewardsDatabase->XPForEndGame = {0, 0};
  struct Screen {
    int width, height;
    bool shrinks;
  };
  for (Screen screen : {Screen{1170, 2532, true}, Screen{1280, 720, false}}) {
    engine.Service<bt::Input>().SetScreenSize(screen.width, screen.height);
    Finish(0);
    // The row is laid out again for the new screen size before anything is measured.
    victory->ArrangeRow();
    // The ad badges show as they do once a video is ready.
    bt::Entity* row = victory->m_CollectButton->GetEntity().Parent();
    for (int i = 0; i < row->ChildCount(); ++i)
      for (int j = 0; j < row->Child(i)->ChildCount(); ++j)
        if (row->Child(i)->Child(j)->Name() == "Ad") row->Child(i)->Child(j)->SetActive(true);
    const bt::UISystem& ui = engine.Service<bt::UISystem>();
    // Walks the panel's tree with a stack of its own. A hidden entity is dropped before its
    // children are pushed, so nothing below it is measured.
    std::vector<bt::Entity*> open{holder->Panel()};
    int checked = 0;
    while (!open.empty()) {
      bt::Entity* e = open.back();
      open.pop_back();
      if (!e->ActiveInHierarchy()) continue;
      for (int i = 0; i < e->ChildCount(); ++i) open.push_back(e->Child(i));
      auto* rt = e->GetBehaviour<bt::RectTransform>();
      // The panel's own rectangle is not checked, but its children were pushed just above and are.
      if (!rt || e == holder->Panel()) continue;
      const bt::Rect r = ui.ScreenRect(*rt);
      ++checked;
      EXPECT_TRUE(r.x >= -1.0f && r.y >= -1.0f && r.x + r.width <= screen.width + 1.0f &&
                  r.y + r.height <= screen.height + 1.0f)
          << screen.width << "x" << screen.height << ": " << e->Name() << " at (" << r.x << ", " << r.y << ", "
          << r.width << " x " << r.height << ") leaves the screen";
    }
    // Guards against a walk that finds hardly anything to measure and so would pass without
    // proving much.
    EXPECT_GT(checked, 20);
    // The row's parent is the card. Its scale must drop below 1 on the narrow screen and must not
    // on the wide one, where the row fits as it is.
    const float scale = row->Parent()->LocalScale().x;
    EXPECT_EQ(scale < 1.0f, screen.shrinks) << screen.width << "x" << screen.height << ": card scale " << scale;
  }
}

// XP for more than a level climbs through the rank and fills the rest; a fill speed of 0
// ends the fill at once instead of never.
class RoundEndFill : public RoundEnd, public ::testing::WithParamInterface<float> {};

TEST_P(RoundEndFill, ClimbsThroughTheRankAndEndsWithTheButtons) {
  // The parameter is the fill speed in XP a second.
  progress->_fillingSpeed = GetParam();
  manager->PlayerXp = 60;
  Finish(0);  // 60 + 80 = 140: rank 1 and 40 over
  EXPECT_EQ(manager->PlayerLevel, 1);
  EXPECT_EQ(manager->PlayerXp, 40);
  EXPECT_EQ(progress->ShownLevel(), 1);
  EXPECT_EQ(progress->ShownXP(), 40.0f);
  // Finish also returns when its 400 frames run out, so this check is what tells a fill that ended
  // from one that was cut off, above all at speed 0.
  EXPECT_FALSE(progress->IsFilling());
  EXPECT_EQ(progress->_buttons->Alpha(), 1.0f);
}

// 6 XP a frame from 60 to 100 would pass the rank's 100 in its last step.
TEST_F(RoundEnd, TheFillLabelNeverReadsPastTheRank) {
  // 120 XP a second over 0.05 s is 6 a frame: 60, 66 and so on to 96, then 102, which has to be
  // shown as 100.
  progress->_fillingSpeed = 120.0f;
  manager->PlayerXp = 60;
  // Settled without Finish, so that the label can be read after each frame of the fill.
  manager->SetRewardForRank(0);
  std::vector<std::string> labels;
  for (int i = 0; i < 400 && progress->IsFilling(); ++i) {
    engine.Frame(kDt);
    labels.push_back(progress->_addedXpText->GetText());
  }
  ASSERT_FALSE(labels.empty());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "100/100 XP"), labels.end());
  for (const std::string& label : labels) {
    int shown = 0, max = 0;
    // sscanf returns the number of values it read, so 2 means that both numbers were found.
    ASSERT_EQ(std::sscanf(label.c_str(), "%d/%d XP", &shown, &max), 2) << label;
    EXPECT_LE(shown, max) << label;
  }
}

// Once the bar passes a rank its count starts again towards the need of the rank just reached,
// the need the menu's bar shows for that level, with or without XP left over.
class RoundEndRankUpLabel : public RoundEnd, public ::testing::WithParamInterface<int> {};

TEST_P(RoundEndRankUpLabel, CountsTowardsTheNeedOfTheReachedRank) {
  // The parameter is the XP held before the round: 20 + 80 lands exactly on 100 with nothing over,
  // 60 + 80 gives 140 and leaves 40.
  manager->PlayerXp = GetParam();
  manager->SetRewardForRank(0);  // 80 XP: past the first rank's 100
  std::vector<std::string> labels;
  for (int i = 0; i < 400 && progress->IsFilling(); ++i) {
    engine.Frame(kDt);
    labels.push_back(progress->_addedXpText->GetText());
  }
  auto reached = std::find(labels.begin(), labels.end(), "100/100 XP");
  ASSERT_NE(reached, labels.end());
  // The manager has already moved on to the second rank's need of 200, while the bar was still
  // catching up on screen.
  ASSERT_EQ(manager->PlayerMaxXp, 200);
  // The full label may stand for several frames, so the search skips to the first one that
  // differs; from there to the end each label must count towards 200.
  for (auto it = std::find_if(reached, labels.end(), [](const std::string& l) { return l != "100/100 XP"; });
       it != labels.end(); ++it)
    EXPECT_NE(it->find("/200 XP"), std::string::npos) << *it << " after the rank was reached";
  // The last label agrees with the stored state: "0/200 XP" from 20 and "40/200 XP" from 60. It
  // also fails if the label stayed at 100/100, when the loop above has nothing to check.
  EXPECT_EQ(labels.back(), std::to_string(manager->PlayerXp) + "/" + std::to_string(manager->PlayerMaxXp) + " XP");
}

INSTANTIATE_TEST_SUITE_P(Leftovers, RoundEndRankUpLabel, ::testing::Values(20, 60),
                         [](const auto& info) { return info.param == 20 ? std::string("NoneOver") : std::string("FortyOver"); });

INSTANTIATE_TEST_SUITE_P(Speeds, RoundEndFill, ::testing::Values(120.0f, 0.0f),
                         [](const auto& info) { return info.param > 0.0f ? std::string("Filling") : std::string("Stopped"); });

struct StoredTime {
  const char* name;
  // "absent" is a marker too: it leaves the preference unset.
  const char* text;  // "now-10" stands for ten seconds ago
  double atLeast;
  double below;
};

class ShowedInterTime : public ::testing::TestWithParam<StoredTime> {};

TEST_P(ShowedInterTime, AbsentShortOrDamagedCountsAsAnHourAgo) {
  PrefsScope prefs;
  std::string text = GetParam().text;
  // Formatted while the test runs, because the table of cases is built earlier and a time stored
  // there would already have aged.
  if (text == "now-10") text = bt::Culture::Current().Format(bt::Clock::Now().AddSeconds(-10));
  if (text != "absent") CustomPrefs::SetString(InterstitialPacing::kShowedInterTime, text);
  double since = InterstitialPacing::SecondsSinceLastAd();
  EXPECT_GE(since, GetParam().atLeast);
  EXPECT_LT(since, GetParam().below);
}

// An hour is 3600 seconds. The ranges leave room for rounding and for the time that passes between
// storing the value and reading it.
INSTANTIATE_TEST_SUITE_P(Values, ShowedInterTime,
                         ::testing::Values(StoredTime{"Absent", "absent", 3599, 3700},
                                           StoredTime{"OneCharacter", "x", 3599, 3700},
                                           StoredTime{"Unparsable", "half past lunch", 3599, 3700},
                                           StoredTime{"TenSecondsAgo", "now-10", 9, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InterstitialPacing, DelayComesFromTheRemoteSetting) {
  PrefsScope prefs;
  EXPECT_EQ(InterstitialPacing::DelayBetweenAds(), 50.0f) << "the remote setting's default";
  // The same call gives the new value at once, so the delay is read from the preferences each time
  // and not kept from the first call.
  CustomPrefs::SetInt("DelayBetweenAdsInSeconds", 75);
  EXPECT_EQ(InterstitialPacing::DelayBetweenAds(), 75.0f);
}

}  // namespace
