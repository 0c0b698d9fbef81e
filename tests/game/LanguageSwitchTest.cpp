// A language chosen in SETTINGS reaches every text on the screen at once: the menu behind the
// settings, the game's own advertisement banner and the round's HUD, including the texts set
// by code rather than by a translated label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/HouseAds.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/PrefKeys.h"
#include "core/PrefsScope.h"
#include "game/MenuPanel.h"
#include "game/TownGame.h"
#include "platform/ads/Advertising.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Localization.h"
#include "ui/SettingsPanel.h"

namespace {

struct SwitchedGame {
  PrefsScope prefs;
  bt::LogCapture quiet;
  bt::Engine engine{5};
  MenuPanel* menu = nullptr;

  SwitchedGame() {
    Ravelin::CustomPrefs::Set(PrefKeys::Language, std::string("English"));
    Localization::CurrentDictionary.clear();
    bt::Entity* texts = engine.GetScene().CreateEntity("Localization");
    engine.GetScene().MarkPersistent(texts);
    texts->AddBehaviour<Localization>();
    HouseAds::Install(engine, bt::Config{}, false);
    engine.Service<bt::Advertising>().Network().ShowBanner("");
  }
  ~SwitchedGame() { Localization::CurrentDictionary.clear(); }

  /// Steps the settings' language button until `language` is in use.
  void ChooseInSettings(const std::string& language) {
    EventManager::Instance()->OnGameUIStateChange.Raise(GameUIState::settings);
    engine.RunFrames(60);
    SettingsPanel* settings = nullptr;
    for (SettingsPanel* panel : engine.GetScene().FindObjectsOfType<SettingsPanel>())
      if (panel->m_LanguageButton) settings = panel;
    ASSERT_NE(settings, nullptr);
    for (int i = 0; i < 6 && Localization::Instance()->CurrentLanguage() != language; ++i) settings->NextLanguage();
    ASSERT_EQ(Localization::Instance()->CurrentLanguage(), language);
    EventManager::Instance()->OnGameUIStateChange.Raise(GameUIState::back);
    engine.RunFrames(60);
  }

  /// Every shown text that is still an English row of the table with a translation of its own.
  std::vector<std::string> UntranslatedTexts() {
    std::vector<std::string> left;
    for (const bt::Text* text : engine.GetScene().FindObjectsOfType<bt::Text>()) {
      if (!text->GetEntity().ActiveInHierarchy() || text->GetText().empty()) continue;
      auto row = Localization::CurrentDictionary.find(text->GetText());
      if (row != Localization::CurrentDictionary.end() && row->second != row->first)
        left.push_back(text->GetEntity().Name() + ": \"" + text->GetText() + "\"");
    }
    return left;
  }
};

TEST(LanguageSwitch, EveryShownTextTakesTheChosenLanguageInTheMenuAndTheNextRound) {
  SwitchedGame g;
  ASSERT_TRUE(TownGame::Boot(g.engine, Chunks_Generator::MapChoice{10, 0}, TownGame::RoundStart::FromMenu));
  g.engine.RunFrames(120);
  g.menu = g.engine.GetScene().FindObjectOfType<MenuPanel>();
  ASSERT_NE(g.menu, nullptr);
  ASSERT_NE(g.engine.GetScene().Find("HouseAdBanner"), nullptr) << "the banner is up before the switch";
  g.ChooseInSettings("German");
  EXPECT_EQ(g.UntranslatedTexts(), std::vector<std::string>{}) << "the menu";
  g.menu->_playButton->Press();
  g.engine.RunFrames(300);
  EXPECT_EQ(g.UntranslatedTexts(), std::vector<std::string>{}) << "the round";
}

}  // namespace
