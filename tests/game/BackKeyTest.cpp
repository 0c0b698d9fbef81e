/*
 * Boots the game on its menu and feeds Escape through the input service to see which screen is
 * left on top. The fixture first answers the dialog that covers the menu after boot, so each test
 * body starts with PLAY reachable. The parameterised test opens one window and expects the first
 * Escape to bring the menu back and the second to change nothing. The other test starts a round
 * and expects the key to toggle the pause menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/PrefKeys.h"
#include "core/PrefsScope.h"
#include "game/MenuPanel.h"
#include "game/TownGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/PauseMenu.h"

namespace {

// The game booted on its menu with every window unlocked, at the start that asks for a rating.
class EscapeKey : public ::testing::Test {
 protected:
  // The preferences are written before Boot, so the game starts with them. A failed ASSERT in
  // SetUp makes gtest skip the test body, which can therefore use `menu` without a null check.
  void SetUp() override {
    Ravelin::CustomPrefs::Set(PrefKeys::PlayerLevel, 12);
    Ravelin::CustomPrefs::Set(PrefKeys::LevelStarts, 5);
    Ravelin::CustomPrefs::Set(PrefKeys::CanShowTournament, 1);
    engine.Service<bt::Input>().SetScreenSize(1280, 720);
    ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{10, 0}, TownGame::RoundStart::FromMenu));
    engine.RunFrames(400);
    menu = engine.GetScene().FindObjectOfType<MenuPanel>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(MenuOnTop()) << "the rating dialog of the fifth start is open";
    Escape();
    ASSERT_TRUE(MenuOnTop()) << "Escape answers the rating dialog with later";
  }
  void Escape() {
    // Down and up are both fed before a frame runs; the 60 frames then give the screen time to
    // react.
    engine.Service<bt::Input>().FeedKeyDown(bt::Key::Escape);
    engine.Service<bt::Input>().FeedKeyUp(bt::Key::Escape);
    engine.RunFrames(60);
  }
  /// The menu is the top screen: a press at PLAY's centre reaches PLAY.
  bool MenuOnTop() {
    const bt::UISystem& ui = engine.Service<bt::UISystem>();
    bt::Button* play = menu->_playButton.Get();
    // A missing or inactive PLAY gives false too, so false alone does not prove that a window
    // covers the menu.
    if (!play || !play->GetEntity().ActiveInHierarchy()) return false;
    const bt::Rect r = ui.ScreenRect(*play->GetEntity().GetBehaviour<bt::RectTransform>());
    bt::Selectable* hit = ui.SelectableAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return hit == play;
  }

  // Members are destroyed in reverse order, so `prefs` and `quiet` outlive the engine. `menu`
  // points into the engine's scene and owns nothing.
  PrefsScope prefs;
  bt::LogCapture quiet;
  bt::Engine engine{5};
  MenuPanel* menu = nullptr;
};

struct Window {
  const char* name;
  std::function<void(MenuPanel&)> open;
};

class EscapeClosesTheTopWindow : public EscapeKey, public ::testing::WithParamInterface<Window> {};

TEST_P(EscapeClosesTheTopWindow, AndTheMenuIsBack) {
  GetParam().open(*menu);
  engine.RunFrames(60);
  ASSERT_FALSE(MenuOnTop()) << GetParam().name << " did not open over the menu";
  Escape();
  EXPECT_TRUE(MenuOnTop()) << GetParam().name << " stays open after Escape";
  Escape();
  EXPECT_TRUE(MenuOnTop()) << "Escape on the menu itself leaves it";
}

void Ask(GameUIState state) { EventManager::Instance()->OnGameUIStateChange.Raise(state); }

INSTANTIATE_TEST_SUITE_P(
    Windows, EscapeClosesTheTopWindow,
    ::testing::Values(Window{"Settings", [](MenuPanel&) { Ask(GameUIState::settings); }},
                      Window{"Shop", [](MenuPanel&) { Ask(GameUIState::shop); }},
                      Window{"Missions", [](MenuPanel& m) { m._missionsButton->Press(); }},
                      Window{"Tournament", [](MenuPanel& m) { m._tournamentButton->Press(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// In the round the key pauses and resumes; it opens nothing of the menu behind.
TEST_F(EscapeKey, InTheRoundPausesAndResumes) {
  menu->_playButton->Press();
  engine.RunFrames(300);
  ASSERT_NE(PauseMenu::Instance(), nullptr);
  Escape();
  EXPECT_TRUE(PauseMenu::Instance()->IsOpen());
  Escape();
  EXPECT_FALSE(PauseMenu::Instance()->IsOpen());
  EXPECT_FALSE(MenuOnTop());
}

}  // namespace
