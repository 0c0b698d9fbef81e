/*
 * Exercises the layout check in two ways. First it lays out single buttons, most with a known
 * fault, and looks for the expected words in the report, which shows that the check finds such
 * faults and passes good layouts. Then it boots the game for each language and screen size, walks
 * from the menu through its windows, a round, the pause menu, the round's end and the
 * advertisements to the chest room, and checks each screen after some frames. The screens follow
 * one another in one running game, so each step builds on the state the last one left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PrefKeys.h"
#include "core/PrefsScope.h"
#include "game/MenuPanel.h"
#include "game/TownGame.h"
#include "ads/HouseAds.h"
#include "platform/ads/Advertising.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/config/Config.h"
#include "missions/UI_MissionPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"
#include "tournament/UI_TournamentPanel.h"
#include "ui/Localization.h"
#include "ui/PauseMenu.h"

namespace {

/// The screen's margin no text may enter [pixels].
constexpr float kSafeInset = 12.0f;

// ---- the check itself catches what it is for -------------------------------------------------

struct BadWidget {
  enum class Over { Nothing, Button, Text };
  const char* name;
  const char* label;        // a button's label, drawn at its size without shrinking
  bt::Vector2 position;     // of that button, from the canvas's centre
  Over over;                // what else is laid over it
  const char* fault;        // part of the fault line expected, "" for none
  // A second label on the button, "PLAY" in a 100 px box this far in from its right end (as
  // a price beside an icon is laid out); < 0 for none.
  float endLabelInset = -1.0f;
};

class LayoutCheckCatches : public ::testing::TestWithParam<BadWidget> {};

TEST_P(LayoutCheckCatches, ALabelOutOfItsBoxOrTheSafeAreaAndOverlappingButtons) {
  const BadWidget& c = GetParam();
  bt::Engine engine;
  engine.Service<bt::Input>().SetScreenSize(1280, 720);
  bt::UISystem& ui = engine.Service<bt::UISystem>();
  bt::WidgetBuilder w(engine.GetScene());
  // The canvas is as large as the screen, so positions count in pixels from the centre (640, 360).
  // A 300x100 button at {0, 0} covers x 490 to 790 and y 310 to 410.
  bt::Entity* canvas = w.AddCanvas("Canvas", 0, {1280, 720}, 0.5f);
  bt::Button* button = w.AddButton(canvas, "Play", {0.5f, 0.5f}, c.position, {300, 100}, "", c.label);
  // Best fit could shrink a long label into its box, and the LongLabel case would then have no
  // overflow to report.
  if (bt::Entity* label = button->GetEntity().FindChild("Label")) label->GetBehaviour<bt::Text>()->SetBestFit(false);
  // With Play at {0, 0}, Shop covers x 640 to 940 and shares 640 to 790 with it. Play's left
  // quarter points, at x = 565, stay uncovered, so a press still reaches both buttons and the
  // check compares them.
  if (c.over == BadWidget::Over::Button)
    w.AddButton(canvas, "Shop", {0.5f, 0.5f}, c.position + bt::Vector2{150, 0}, {300, 100}, "", "");
  // A caption whose box ends below the button's but whose words reach into its label.
  if (c.over == BadWidget::Over::Text)
    w.AddLabel(canvas, "Caption", {0.5f, 0.5f}, c.position + bt::Vector2{0, -70}, {300, 60}, "NEXT RANK", 72);
  // The label hangs from the button's right end, x = 790. An inset of 5 puts its centre at 790 -
  // 50 - 5 = 735 and the 80 px word at 695 to 775, past the padded limit of 765. An inset of 30
  // ends the word at 750, within the limit.
  if (c.endLabelInset >= 0.0f)
    w.AddLabel(&button->GetEntity(), "Price", {1.0f, 0.5f}, {-50.0f - c.endLabelInset, 0}, {100, 80}, "PLAY", 40);
  engine.RunFrames(1);
  std::string report = layoutcheck::Report(layoutcheck::Check(ui, {1280, 720}, kSafeInset), "test / English / 1280x720");
  // The expected words may stand anywhere in the report, so further faults beside them do not fail
  // a case. A case without a fault needs an empty report, so a single fault of any kind fails it.
  if (std::string(c.fault).empty()) EXPECT_EQ(report, "");
  else EXPECT_NE(report.find(c.fault), std::string::npos) << report;
}

// AtTheEdge puts the button's centre at x = 640 - 635 = 5, left of the safe area's start at 12.
// LongLabel expects its line from the beginning, so it also pins the format of the prefix and the
// entity path.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCheckCatches,
    ::testing::Values(BadWidget{"ShortLabelPasses", "PLAY", {0, 0}, BadWidget::Over::Nothing, ""},
                      BadWidget{"LongLabel", "A DELIBERATELY LONG LABEL", {0, 0}, BadWidget::Over::Nothing,
                                "test / English / 1280x720: Canvas/Play/Label: text \"A DELIBERATELY LONG LABEL\""},
                      BadWidget{"AtTheEdge", "PLAY", {-635, 0}, BadWidget::Over::Nothing, "leaves the safe area"},
                      BadWidget{"Overlap", "PLAY", {0, 0}, BadWidget::Over::Button, "Canvas/Shop: overlaps Canvas/Play"},
                      BadWidget{"TextsRunTogether", "PLAY", {0, 0}, BadWidget::Over::Text,
                                "Canvas/Caption: text \"NEXT RANK\""},
                      // The 300x100 button's labels keep 25 px from its ends: the end label's
                      // 80 px wide word stops 15 px from the edge, or 40 px when set further in.
                      BadWidget{"LabelTouchingItsButtonsEnd", "", {0, 0}, BadWidget::Over::Nothing,
                                "Canvas/Play/Price: text \"PLAY\" (695,337 80x46) is not padded inside its button", 5},
                      BadWidget{"LabelPaddedInsideItsButton", "", {0, 0}, BadWidget::Over::Nothing, "", 30}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- every screen of the game in every language at both sizes ---------------------------------

struct Look {
  const char* language;
  int width, height;
};

class ScreenLayout : public ::testing::TestWithParam<Look> {
 protected:
  void SetUp() override {
    const Look& look = GetParam();
    Ravelin::CustomPrefs::Set(PrefKeys::PlayerLevel, kUnlockedLevel);
    Ravelin::CustomPrefs::Set(PrefKeys::LevelStarts, 5);       // the menu shows all its buttons
    Ravelin::CustomPrefs::Set(PrefKeys::CanShowTournament, 1);  // the tournament window opened once
    Ravelin::CustomPrefs::Set(PrefKeys::Language, std::string(look.language));
    // The dictionary is static and may still hold rows of another test's language. It is emptied,
    // and the language preference written, before the Localization behaviour is added.
    Localization::CurrentDictionary.clear();
    bt::Entity* texts = engine.GetScene().CreateEntity("Localization");
    engine.GetScene().MarkPersistent(texts);
    texts->AddBehaviour<Localization>();
    // The game's own advertisements, their texts in the language.
    HouseAds::Install(engine, bt::Config{}, false);
    // The cast is unchecked: the network in use at this point must be a DesktopAdNetwork, or every
    // later call through `house` is undefined.
    house = static_cast<bt::DesktopAdNetwork*>(&engine.Service<bt::Advertising>().Network());
    engine.Service<bt::Input>().SetScreenSize(look.width, look.height);
    // Texts are measured by the TextCache, with its whole-pixel sizes turned into floats and the
    // font name ignored. The lambda captures the fixture, which is sound because the UISystem that
    // keeps it belongs to the fixture's own engine.
    engine.Service<bt::UISystem>().SetTextMeasure([this](const std::string& text, int size, const std::string&) {
      int w = 0, h = 0;
      engine.Service<bt::TextCache>().Measure(text, size, false, &w, &h);
      return bt::Vector2{static_cast<float>(w), static_cast<float>(h)};
    });
    ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{10, 0}, TownGame::RoundStart::FromMenu));
    engine.RunFrames(120);
    menu = engine.GetScene().FindObjectOfType<MenuPanel>();
    ASSERT_NE(menu, nullptr);
  }
  // The static dictionary outlives the fixture, so it is emptied again for whichever test runs
  // next in the process.
  void TearDown() override { Localization::CurrentDictionary.clear(); }

  /// Lets the screen settle, then checks it.
  void Expect(const std::string& screen, int frames = 60) {
    engine.RunFrames(frames);
    const Look& look = GetParam();
    bt::Vector2 size{static_cast<float>(look.width), static_cast<float>(look.height)};
    // For example "pause / German / 1170x2532", which tells from the fault line alone which run
    // and screen failed.
    std::string where = screen + " / " + look.language + " / " + std::to_string(look.width) + "x" + std::to_string(look.height);
    int texts = 0;
    std::vector<layoutcheck::Fault> faults = layoutcheck::Check(engine.Service<bt::UISystem>(), size, kSafeInset, &texts);
    EXPECT_TRUE(faults.empty()) << layoutcheck::Report(faults, where);
    // A screen that draws no text has no text faults either, so without this count a blank screen
    // would pass.
    EXPECT_GT(texts, 0) << where << ": nothing drawn";
  }
  void Ask(GameUIState state) { EventManager::Instance()->OnGameUIStateChange.Raise(state); }

  /// The house advertisement of `kind` over the screen: while it counts down, then with its
  /// close button, closed at the end.
  void ExpectAdvertisement(const std::string& name, bool rewarded) {
    if (rewarded) house->LoadRewarded("");
    else house->LoadInterstitial("");
    // The wait is the default load delay plus half a second, so it follows a change of that
    // default.
    engine.RunSeconds(bt::DesktopAdSettings{}.loadDelay + 0.5f);
    if (rewarded) house->ShowRewarded("");
    else house->ShowInterstitial("");
    // A failed ASSERT leaves only this helper; the calling test goes on with its next screen.
    ASSERT_TRUE(house->OverlayShown()) << name;
    Expect(name + " counting down", 30);
    // The rewarded length is waited out for both kinds, on top of the 30 frames that Expect has
    // just run.
    engine.RunSeconds(bt::DesktopAdSettings{}.rewardedSeconds + 1.0f);
    Expect(name + " done", 10);
    house->PressClose();
    engine.RunFrames(10);
  }

  static constexpr int kUnlockedLevel = 12;  // every menu button and window is open
  // Neither `house` nor `menu` owns what it points at: the network is reached through the engine's
  // service, the panel through its scene.
  bt::DesktopAdNetwork* house = nullptr;
  PrefsScope prefs;
  bt::LogCapture quiet;
  bt::Engine engine{5};
  MenuPanel* menu = nullptr;
};

TEST_P(ScreenLayout, EveryTextFitsAndNoPressableWidgetsOverlap) {
  Expect("menu");
  Ask(GameUIState::settings);
  Expect("settings");
  Ask(GameUIState::back);
  Ask(GameUIState::shop);
  Expect("shop");
  Ask(GameUIState::back);
  engine.RunFrames(60);
  // This check is fatal because the button is dereferenced right below.
  ASSERT_TRUE(menu->_missionsButton && menu->_missionsButton->GetEntity().ActiveInHierarchy());
  {
    menu->_missionsButton->Press();
    Expect("missions");
    // This window is closed by its own button, where settings and shop were closed by the back
    // event. It must be gone before the tournament button is used.
    if (auto* missions = engine.GetScene().FindObjectOfType<UI_MissionPanel>()) missions->_closeButton->Press();
    engine.RunFrames(60);
  }
  ASSERT_TRUE(menu->_tournamentButton && menu->_tournamentButton->GetEntity().ActiveInHierarchy());
  {
    menu->_tournamentButton->Press();
    Expect("tournament");
    if (auto* tournament = engine.GetScene().FindObjectOfType<UI_TournamentPanel>()) tournament->_backButton->Press();
    engine.RunFrames(60);
  }
  menu->_playButton->Press();
  // The round gets 300 frames instead of the usual 60 to come in before its HUD is checked.
  Expect("round HUD", 300);
  ASSERT_NE(PauseMenu::Instance(), nullptr);
  ASSERT_TRUE(PauseMenu::Instance()->Pause());
  {
    Expect("pause");
    PauseMenu::Instance()->OpenSettings();
    Expect("pause settings");
    // The settings are closed first and the pause lifted after them, so the round is running again
    // when it is ended below.
    PauseMenu::Instance()->CloseSettings();
    PauseMenu::Instance()->Resume();
  }
  engine.RunFrames(10);
  GameController::Instance()->ForceEndGame(false);
  Expect("round end", 600);
  ExpectAdvertisement("rewarded video", true);
  ExpectAdvertisement("house ad", false);
  Ask(GameUIState::chestroom);
  Expect("chest room", 120);
}

// Six languages, each at one landscape and two portrait sizes, make 18 runs.
INSTANTIATE_TEST_SUITE_P(Looks, ScreenLayout,
                         ::testing::Values(Look{"English", 1280, 720}, Look{"English", 720, 1280},
                                           Look{"English", 1170, 2532}, Look{"Russian", 1280, 720},
                                           Look{"Russian", 720, 1280}, Look{"Russian", 1170, 2532},
                                           Look{"German", 1280, 720}, Look{"German", 720, 1280},
                                           Look{"German", 1170, 2532}, Look{"French", 1280, 720},
                                           Look{"French", 720, 1280}, Look{"French", 1170, 2532},
                                           Look{"Spanish", 1280, 720}, Look{"Spanish", 720, 1280},
                                           Look{"Spanish", 1170, 2532}, Look{"Portuguese", 1280, 720},
                                           Look{"Portuguese", 720, 1280}, Look{"Portuguese", 1170, 2532}),
                         [](const auto& info) {
                           // Gives names such as "German_720x1280". gtest accepts only letters,
                           // digits and underscores here, and each name must be unique, so the
                           // size has to be part of it.
                           return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
