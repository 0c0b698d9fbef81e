#include <gtest/gtest.h>

#include <string>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "platform/clock/Clock.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AppIntegration.h"
#include "services/Cheat.h"
#include "services/SetupShare.h"

namespace {

bt::DateTime OnDay(int day) { return *bt::DateTime::FromParts(2026, 3, day, 12, 0, 0, bt::DateTimeKind::Local); }

/// A scene with the hub, the progression manager and the panel's two buttons and label.
class CheatTest : public ::testing::Test {
 protected:
  CheatTest() {
    bt::Clock::SetUtcOffset(0);
    bt::Clock::SetNow(OnDay(7));
    bt::Scene& s = engine.GetScene();
    s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    manager = s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    add100 = s.CreateEntity("Add100")->AddBehaviour<bt::Button>();
    showReward = s.CreateEntity("ShowReward")->AddBehaviour<bt::Button>();
    text = s.CreateEntity("CurXp")->AddBehaviour<bt::Text>();
  }
  ~CheatTest() override {
    Cheat::UnlockWord.clear();
    bt::Clock::UseSystemClock();
    bt::Clock::SetUtcOffset(std::nullopt);
  }

  bt::Ref<Cheat> MakePanel(const std::string& word, const std::string& playerName) {
    Cheat::UnlockWord = word;
    Ravelin::CustomPrefs::SetString("PlayerName", playerName);
    Cheat* cheat = engine.GetScene().CreateEntity("Cheat")->AddBehaviour<Cheat>();
    cheat->_add100 = add100;
    cheat->_showReward = showReward;
    cheat->_curXp = text;
    bt::Ref<Cheat> panel = cheat;
    engine.RunFrames(1);
    return panel;
  }

  PrefsScope prefs;
  bt::Engine engine;
  GameManager* manager = nullptr;
  bt::Button* add100 = nullptr;
  bt::Button* showReward = nullptr;
  bt::Text* text = nullptr;
};

TEST_F(CheatTest, UnlockNameIsTheDayOfTheMonthAndTheWord) {
  EXPECT_EQ(Cheat::UnlockName(OnDay(7), "saucerly"), "7saucerly");
  EXPECT_EQ(Cheat::UnlockName(OnDay(23), "saucerly"), "23saucerly");
  for (const char* bad : {"beamtown-debug", "saucer", "Saucerly", "saucerl1", ""})
    EXPECT_FALSE(Cheat::UnlockName(OnDay(7), bad).has_value()) << bad;
}

// The panel opens only for today's name with a valid word; otherwise its buttons go with it.
TEST_F(CheatTest, PanelOpensOnlyForTodaysName) {
  struct Case {
    const char* word;
    const char* name;
    bool opens;
  } cases[] = {{"saucerly", "7saucerly", true},
               {"saucerly", "8saucerly", false},
               {"beamtown", "7saucerly", false},
               {"beamtown-debug", "7beamtown-debug", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " / " + c.name);
    bt::Ref<bt::Button> a = add100, b = showReward;
    bt::Ref<Cheat> cheat = MakePanel(c.word, c.name);
    EXPECT_EQ(static_cast<bool>(cheat), c.opens);
    EXPECT_EQ(static_cast<bool>(a), c.opens);
    EXPECT_EQ(static_cast<bool>(b), c.opens);
    if (!c.opens) {
      add100 = engine.GetScene().CreateEntity("Add100")->AddBehaviour<bt::Button>();
      showReward = engine.GetScene().CreateEntity("ShowReward")->AddBehaviour<bt::Button>();
    } else {
      engine.GetScene().Destroy(&cheat->GetEntity());
      engine.RunFrames(1);
    }
  }
}

TEST_F(CheatTest, Add100StaysBelowTheNextRank) {
  bt::Ref<Cheat> cheat = MakePanel("saucerly", "7saucerly");
  ASSERT_TRUE(cheat && cheat->Unlocked());
  manager->PlayerMaxXp = 200;
  manager->PlayerXp = 150;
  add100->Press();
  EXPECT_EQ(manager->PlayerXp, 150);
  manager->PlayerXp = 50;
  add100->Press();
  EXPECT_EQ(manager->PlayerXp, 150);
  EXPECT_EQ(text->GetText(), "150\n200");
  EXPECT_EQ(Ravelin::CustomPrefs::GetInt("PlayerXP", 0), 150);
}

TEST_F(CheatTest, EscapeCutsARunningRoundToTwoSeconds) {
  GameController* controller = engine.GetScene().CreateEntity("Controller")->AddBehaviour<GameController>();
  MakePanel("saucerly", "7saucerly");
  bt::Input& input = engine.Service<bt::Input>();
  input.FeedKeyDown(bt::Key::Escape);
  engine.RunFrames(1);
  EXPECT_LE(controller->RoundTime(), 0.0f);  // no round: nothing changes
  controller->SetRoundTime(50.0f);
  input.FeedKeyDown(bt::Key::Escape);
  engine.RunFrames(1);
  EXPECT_NEAR(controller->RoundTime(), 2.0f, 0.05f);
}

// A failed silent sign-in leaves the player signed out; a prompted one still signs in.
TEST(AppIntegrationTest, FailedSilentSignInLeavesThePlayerSignedOut) {
  for (bool fail : {false, true}) {
    bt::Engine engine;
    bt::Config config;
    config.Set("game_services_fail_sign_in", fail ? "true" : "false");
    bt::GameServices& services = engine.Service<bt::GameServices>();
    services.Configure(config);
    engine.GetScene().CreateEntity("A")->AddBehaviour<Ravelin::AppIntegration>();
    bt::Entity* second = engine.GetScene().CreateEntity("B");
    bt::Ref<Ravelin::AppIntegration> extra = second->AddBehaviour<Ravelin::AppIntegration>();
    engine.RunFrames(1);
    EXPECT_FALSE(extra) << "a second AppIntegration goes";
    EXPECT_EQ(services.IsSignedIn(), !fail);
    bool ok = false;
    services.SignIn(true, [&](bool success) { ok = success; });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(services.IsSignedIn());
  }
}

}  // namespace

namespace {

// The shared text ends with the store link; only web links are opened.
TEST(SetupShareTest, SharesTheTextWithTheStoreLink) {
  bt::Engine engine;
  auto* share = engine.GetScene().CreateEntity("Share")->AddBehaviour<TellvanePlatform::Examples::SetupShare>();
  share->android_short_store_link = "https://store.example/app";
  EXPECT_EQ(share->ShareText("Come fly", ""), "Come fly \n https://store.example/app");
  EXPECT_EQ(TellvanePlatform::Examples::TestShare::Share(), "Share Subject\nText for share \n https://store.example/app");
  share->android_short_store_link = "file:///etc/passwd";
  EXPECT_FALSE(share->OpenStoreLink());
}

}  // namespace
