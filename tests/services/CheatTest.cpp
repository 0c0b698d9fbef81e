/*
 * Tests the debug panel and the services its buttons reach, along with sign-in and sharing. The
 * panel opens only when the stored player name equals the day of the month followed by the unlock
 * word, so the fixtures pin the clock to the 7th and set the word before building anything. The
 * panel makes its choice in the first frames: it either stays or removes itself with its buttons.
 * The clock, the word and the data folder are process-wide, so each fixture puts them back in its
 * destructor.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/GameUIState.h"
#include "platform/clock/Clock.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/WidgetBuilder.h"
#include "services/AdvertisingIDText.h"
#include "services/AppIntegration.h"
#include "services/Cheat.h"
#include "services/SetupShare.h"
#include "services/UI_ShareNote.h"
#include "ui/UI_RateUs.h"

namespace {

// Noon on a day of March 2026. The parts are dereferenced without a check, so the day must lie
// within 1 to 31.
bt::DateTime OnDay(int day) { return *bt::DateTime::FromParts(2026, 3, day, 12, 0, 0, bt::DateTimeKind::Local); }

/// A scene with the hub, the progression manager and the panel's two buttons and label.
class CheatTest : public ::testing::Test {
 protected:
  // The scene owns these behaviours, and the fixture keeps plain pointers. A button pointer is
  // therefore dead once a locked panel has taken its button away.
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

  // The word and the name are set before the panel exists, and its fields are wired before the
  // first frame, in which it checks the name. The result is a Ref because a locked panel is
  // destroyed in that frame, which leaves the Ref empty where a plain pointer would dangle.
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
  // Each of these breaks the form of a word: a hyphen, only six letters, a capital, a digit, and
  // nothing at all. An invalid word gives no name, so no player name can match it.
  for (const char* bad : {"beamtown-debug", "saucer", "Saucerly", "saucerl1", ""})
    EXPECT_FALSE(Cheat::UnlockName(OnDay(7), bad).has_value()) << bad;
}

// The panel opens only for today's name with a valid word; otherwise its buttons go with it.
TEST_F(CheatTest, PanelOpensOnlyForTodaysName) {
  // The rows are the right name, tomorrow's name, a name made from another word, and a name that
  // matches its word exactly where the word itself is not valid.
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
    // Taken before the panel is made, so that the checks below can ask whether the buttons
    // survived without touching dead pointers.
    bt::Ref<bt::Button> a = add100, b = showReward;
    bt::Ref<Cheat> cheat = MakePanel(c.word, c.name);
    EXPECT_EQ(static_cast<bool>(cheat), c.opens);
    EXPECT_EQ(static_cast<bool>(a), c.opens);
    EXPECT_EQ(static_cast<bool>(b), c.opens);
    if (!c.opens) {
      // The locked panel took both buttons with it, so the next case needs new ones.
      add100 = engine.GetScene().CreateEntity("Add100")->AddBehaviour<bt::Button>();
      showReward = engine.GetScene().CreateEntity("ShowReward")->AddBehaviour<bt::Button>();
    } else {
      // An open panel must go before the next case builds its own. Only the panel's entity is
      // destroyed; the two buttons stay for reuse.
      engine.GetScene().Destroy(&cheat->GetEntity());
      engine.RunFrames(1);
    }
  }
}

TEST_F(CheatTest, Add100StaysBelowTheNextRank) {
  bt::Ref<Cheat> cheat = MakePanel("saucerly", "7saucerly");
  ASSERT_TRUE(cheat && cheat->Unlocked());
  // With 150 of 200 XP, adding 100 would give 250 and pass the next rank, so the press changes
  // nothing. From 50 the result is 150, which fits, and it is also shown and saved.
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
  // With no round running the remaining time is zero or less, and Escape must not raise it to two
  // seconds.
  input.FeedKeyDown(bt::Key::Escape);
  engine.RunFrames(1);
  EXPECT_LE(controller->RoundTime(), 0.0f);  // no round: nothing changes
  controller->SetRoundTime(50.0f);
  input.FeedKeyDown(bt::Key::Escape);
  engine.RunFrames(1);
  // The margin of 0.05 s covers the time that passes in the frame that handles the key.
  EXPECT_NEAR(controller->RoundTime(), 2.0f, 0.05f);
}

// A failed silent sign-in leaves the player signed out; a prompted one still signs in.
TEST(AppIntegrationTest, FailedSilentSignInLeavesThePlayerSignedOut) {
  for (bool fail : {false, true}) {
    bt::Engine engine;
    bt::Config config;
    // The setting makes only the silent sign-in fail, as the prompted one further down succeeds in
    // both passes. It is applied before the AppIntegration is created, which signs in during the
    // first frame.
    config.Set("game_services_fail_sign_in", fail ? "true" : "false");
    bt::GameServices& services = engine.Service<bt::GameServices>();
    services.Configure(config);
    engine.GetScene().CreateEntity("A")->AddBehaviour<Ravelin::AppIntegration>();
    bt::Entity* second = engine.GetScene().CreateEntity("B");
    // Held by Ref, so that the removal of the duplicate shows as an empty reference.
    bt::Ref<Ravelin::AppIntegration> extra = second->AddBehaviour<Ravelin::AppIntegration>();
    engine.RunFrames(1);
    EXPECT_FALSE(extra) << "a second AppIntegration goes";
    EXPECT_EQ(services.IsSignedIn(), !fail);
    bool ok = false;
    // The result is read straight after the call, so the callback has to run before SignIn()
    // returns.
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
  // Share() is static and takes no link, yet its text ends with the one set on the component
  // above.
  EXPECT_EQ(TellvanePlatform::Examples::TestShare::Share(), "Share Subject\nText for share \n https://store.example/app");
  // A link with a file scheme could open something on the device itself, so it is refused and the
  // call returns false.
  share->android_short_store_link = "file:///etc/passwd";
  EXPECT_FALSE(share->OpenStoreLink());
}

}  // namespace

namespace {

/// The menu's debug panel as the game builds it, with the share service, its note, the rating
/// dialog and the advertising and analytics managers over a scripted network.
class CheatPanelTest : public ::testing::Test {
 protected:
  // The word and the data folder must be set before Build() runs, since the panel checks the name
  // and finds its advertising id then. The share component gets a link on a reserved domain that
  // never resolves.
  CheatPanelTest() {
    bt::Clock::SetUtcOffset(0);
    bt::Clock::SetNow(OnDay(7));
    Cheat::UnlockWord = "saucerly";
    AdvertisingIDText::Folder = folder.string();
    bt::Scene& s = engine.GetScene();
    s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    manager = s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    s.CreateEntity("Share")->AddBehaviour<TellvanePlatform::Examples::SetupShare>()->android_short_store_link =
        "https://store.beamtown.invalid/app";
    services.ads->Init();
  }
  // Removes the folder with the id file inside, so the next test starts without a stored id.
  ~CheatPanelTest() override {
    Cheat::UnlockWord.clear();
    AdvertisingIDText::Folder.clear();
    std::filesystem::remove_all(folder);
    bt::Clock::UseSystemClock();
    bt::Clock::SetUtcOffset(std::nullopt);
  }

  /// Builds the menu's panel for a stored player name; the panel's card, opened, if it stayed.
  bt::Entity* Build(const std::string& playerName) {
    // The name is saved first because the panel reads it in the frames run below. A locked panel
    // is gone by then, Find() returns null, and the caller gets null as its card. Each call builds
    // a new canvas, and note points to the latest one.
    Ravelin::CustomPrefs::SetString("PlayerName", playerName);
    bt::WidgetBuilder w(engine.GetScene());
    bt::Entity* canvas = w.AddCanvas("Menu", 0);
    RateUsTemplates::Build(*canvas);
    note = UI_ShareNote::Build(engine.GetScene());
    CheatTemplates::Build(*canvas);
    engine.RunFrames(2, 0.05f);
    bt::Entity* panel = engine.GetScene().Find("DebugPanel");
    if (!panel) return nullptr;
    // The card opens from its button.
    bt::Entity* card = panel->FindChild("Card");
    EXPECT_FALSE(card->ActiveSelf());
    panel->FindChild("Toggle")->GetBehaviour<bt::Button>()->Press();
    EXPECT_TRUE(card->ActiveSelf());
    engine.RunFrames(1, 0.05f);
    return card;
  }
  // Returns null for a missing card, child or button, so a test can report the name that failed
  // and not crash.
  bt::Button* ButtonOf(bt::Entity* card, const char* name) {
    bt::Entity* e = card ? card->FindChild(name) : nullptr;
    return e ? e->GetBehaviour<bt::Button>() : nullptr;
  }

  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("beamtown-cheat-" + std::to_string(getpid()));
  PrefsScope prefs;
  bt::Engine engine;
  // Built from the engine, so it must be declared after it.
  RoundServices services{engine};
  GameManager* manager = nullptr;
  UI_ShareNote* note = nullptr;
};

// Locked, nothing of the panel is left; unlocked, every button and the labels are drawn.
TEST_F(CheatPanelTest, IsDrawnOnlyForTodaysName) {
  // The locked panel is built first in the same scene, so the second build also shows that it left
  // nothing behind to get in the way.
  EXPECT_EQ(Build("8saucerly"), nullptr);
  bt::Entity* card = Build("7saucerly");
  ASSERT_NE(card, nullptr);
  for (const char* name : {"Add100", "ShowReward", "RateBox", "Vibrate", "VibrateStrong", "TestShare",
                           "IntegrationScene", "TapticScene"})
    EXPECT_NE(ButtonOf(card, name), nullptr) << name;
  // The install's id, kept in the data folder.
  std::ifstream kept(folder / "advertising_id");
  std::string id;
  std::getline(kept, id);
  // A missing file leaves the string empty and stops the test here. The label is then compared
  // with the id read from disk, so the id shown must be the one that was kept.
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(card->FindChild("AdvertisingID")->GetBehaviour<bt::Text>()->GetText(),
            AdvertisingIDText::Describe(id, ""));
  EXPECT_EQ(AdvertisingIDText::Describe(id, ""), "Advertising ID: " + id + ", True \n");
}

TEST_F(CheatPanelTest, ButtonsReachTheirServices) {
  bt::Entity* card = Build("7saucerly");
  ASSERT_NE(card, nullptr);
  // The XP label follows every screen change.
  manager->PlayerXp = 50;
  manager->PlayerMaxXp = 200;
  ButtonOf(card, "Add100")->Press();
  // Raising the menu state refreshes the label. The press took XP from 50 to 150, below the rank's
  // 200, so it was granted.
  EventManager::Instance()->OnGameUIStateChange.Raise(GameUIState::menu);
  EXPECT_EQ(card->FindChild("CurXp")->GetBehaviour<bt::Text>()->GetText(), "150\n200");

  // The test video: a rewarded video at the chest room's placement, which grants no XP.
  services.network->rewardedReady = true;
  // The video must be marked ready before the press. Watching it to the end is simulated further
  // down, and the XP must still be 150 after that, since this placement gives none.
  ButtonOf(card, "ShowReward")->Press();
  EXPECT_EQ(services.network->Count("show rewarded"), 1);
  const AnalyticsRecord::Event* shown = services.analytics->Last("ad_reward");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(AnalyticsRecord::Param(*shown, "placement"), bt::AnalyticsValue(std::string("chest_room")));
  services.network->WatchRewarded();
  engine.RunFrames(2, 0.05f);
  EXPECT_EQ(manager->PlayerXp, 150);

  // The rating dialog opens over the menu.
  UI_RateUs* dialog = engine.GetScene().FindObjectOfType<UI_RateUs>();
  ButtonOf(card, "RateBox")->Press();
  EXPECT_TRUE(dialog->Shown());

  // Sharing here has no clipboard (no window): the note says so, then fades away.
  ButtonOf(card, "TestShare")->Press();
  EXPECT_TRUE(note->Shown());
  EXPECT_EQ(note->_text->GetText(), "NOTHING TO COPY TO");
  EXPECT_EQ(note->_group->Alpha(), 1.0f);
  // Fifty frames of 0.05 s make 2.5 s, long enough for the note to stay up and fade out
  // completely.
  engine.RunFrames(50, 0.05f);
  EXPECT_FALSE(note->Shown());
  EXPECT_EQ(note->_group->Alpha(), 0.0f);

  // A test scene loads when the build has it; one it lacks is only logged.
  engine.Scenes().Register("TapticFeedback", [](bt::Scene& s) { s.CreateEntity("Taptic"); });
  const std::string before = engine.Scenes().ActiveSceneName();
  ButtonOf(card, "IntegrationScene")->Press();
  engine.RunFrames(2, 0.05f);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), before);
  ButtonOf(card, "TapticScene")->Press();
  engine.RunFrames(2, 0.05f);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "TapticFeedback");
  EXPECT_NE(engine.GetScene().Find("Taptic"), nullptr);
}

}  // namespace
