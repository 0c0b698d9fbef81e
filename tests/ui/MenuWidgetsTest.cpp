/*
 * Builds menu widgets in a small engine, steps it by fixed frame times and checks what they show,
 * store and announce. The name field and the settings switches work through CustomPrefs and report
 * through EventManager, so the hub entity is created before those widgets. A frame is run after
 * building them, before the test reads or presses anything. The loading screen and the panel fade
 * are timed by counting frames, so their expected values follow from the frame time.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/PanelFadeInOut.h"
#include "ui/SceneLoader.h"
#include "ui/ScreenBuilder.h"
#include "ui/SettingsPanel.h"
#include "ui/UIInputName.h"
#include "ui/UI_ShowFPS.h"

namespace {

using Ravelin::CustomPrefs;

struct NameCase {
  const char* name;
  const char* typed;
  const char* kept;  // "" = refused
};

class PlayerName : public ::testing::TestWithParam<NameCase> {};

// Blanks are cut first and the length is judged afterwards: "  a  " leaves one letter and is
// refused, "  ab  " leaves two and is kept. The upper limit is 16 letters, not bytes, so a
// two-byte letter is never cut in half. Markup is kept as typed.
TEST_P(PlayerName, IsTrimmedCheckedAndCapped) { EXPECT_EQ(UIInputName::CleanName(GetParam().typed), GetParam().kept); }

INSTANTIATE_TEST_SUITE_P(
    Typed, PlayerName,
    ::testing::Values(NameCase{"OneLetterInBlanks", "  a  ", ""}, NameCase{"TwoLettersInBlanks", "  ab  ", "ab"},
                      NameCase{"Empty", "", ""}, NameCase{"Markup", "<b>Zed</b>", "<b>Zed</b>"},
                      NameCase{"LongCut", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
                      NameCase{"LettersOfTwoBytesCutWhole", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerNameField, RefusedNamePutsTheStoredOneBackAndAGoodOneIsStored) {
  PrefsScope prefs;
  bt::Engine engine;
  engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  int changes = 0;
  EventManager::Instance()->OnPlayerNameChange.Subscribe(&changes, [&] { ++changes; });
  // Stored before the widget is built, so that its first frame has a name to put into the field.
  CustomPrefs::SetString("PlayerName", "Ann");
  ScreenBuilder ui(engine.GetScene());
  UIInputName* name = UIInputNameTemplates::Build(ui, ui.Widgets().AddCanvas("c", 0), {0, 0});
  engine.Frame(0.05f);
  EXPECT_EQ(name->inputField->GetText(), "Ann");
  // Trimmed to one letter, this is too short. The field goes back to "Ann" and nobody is told of a
  // change.
  name->inputField->SetText(" x ");
  name->ChangeName();
  EXPECT_EQ(name->inputField->GetText(), "Ann");
  EXPECT_EQ(changes, 0);
  // The trimmed form is what gets stored, shown and announced, so the field changes from what was
  // typed.
  name->inputField->SetText("  Zoe  ");
  name->ChangeName();
  EXPECT_EQ(CustomPrefs::GetString("PlayerName"), "Zoe");
  EXPECT_EQ(name->inputField->GetText(), "Zoe");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(name->inputField->TextComponent()->RichText()) << "shown as typed, no markup";
}

TEST(SettingsScreen, SwitchesActAndPersistAtOnce) {
  PrefsScope prefs;
  // Declared before the engine, so it is destroyed after it; Settings gets only a plain pointer to
  // it.
  auto catalogue = MakeCatalogue(2, 1, 1);
  bt::Engine engine;
  engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  engine.GetScene().CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
  bt::WidgetBuilder w(engine.GetScene());
  SettingsPanel* panel = SettingsTemplates::Build(w.AddPanel(w.AddCanvas("c", 0), "Settings")->GetEntity());
  engine.Frame(0.05f);
  // Looks the position up anew on each call, because a press moves the knob. The sign of x tells
  // the side.
  auto knobX = [&] { return panel->_soundToggleImage->GetEntity().FindChild("Knob")->LocalPosition().x; };
  EXPECT_EQ(panel->_soundToggleImage->Sprite(), "icons/ui/toggle_on");
  EXPECT_GT(knobX(), 0.0f) << "on: knob right";
  panel->_soundButton->Press();
  // The default of -1 tells a key that was never written apart from a stored 0.
  EXPECT_EQ(CustomPrefs::GetInt("Sound", -1), 0);
  EXPECT_EQ(panel->_soundToggleImage->Sprite(), "icons/ui/toggle_off");
  EXPECT_LT(knobX(), 0.0f) << "off: knob left";
  // Two presses lead from on to off and back to on, and the final 1 must have been written.
  panel->_vibrationButton->Press();
  panel->_vibrationButton->Press();
  EXPECT_EQ(CustomPrefs::GetInt("Vibration", -1), 1);
  // Starts with another state than the expected one, so "back" can come only from the event.
  GameUIState asked = GameUIState::menu;
  EventManager::Instance()->OnGameUIStateChange.Subscribe(&asked, [&](GameUIState s) { asked = s; });
  panel->_backButton->Press();
  EXPECT_EQ(asked, GameUIState::back);
}

TEST(FrameRate, NoTimeShowsZeroAndASteadyRateSettles) {
  // A frame without duration must not lead to a division by zero; the answer is 0.
  EXPECT_EQ(UI_ShowFPS::FramesPerSecond(0.0f), 0);
  EXPECT_EQ(UI_ShowFPS::FramesPerSecond(1.0f / 60.0f), 60);
  bt::Engine engine;
  engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  auto* fps = engine.GetScene().CreateEntity("fps")->AddBehaviour<UI_ShowFPS>();
  // The counter smooths the frame time. After one frame the smoothed value is still below a
  // millisecond, though the real frame lasts about 16.7.
  engine.RunFrames(1, 1.0f / 60.0f);
  EXPECT_GT(UI_ShowFPS::FramesPerSecond(fps->deltaTime), 1000) << "starts far above the real rate";
  // 900 frames are 15 seconds, enough for the smoothed value to come within one frame per second
  // of 60.
  engine.RunFrames(900, 1.0f / 60.0f);
  EXPECT_NEAR(UI_ShowFPS::FramesPerSecond(fps->deltaTime), 60, 1);
}

// The loading screen over a scene that loads; when it starts fading out, and that it goes.
struct LoaderCase {
  const char* name;
  bool online;
  bool adsReady;
  float fadeStartsBy;  // [s] after boot
  float notBefore;     // [s] after boot
};

class LoadingScreen : public ::testing::TestWithParam<LoaderCase> {};

// Offline or with ads ready, the fade begins about one second after boot. Online without an ad it
// waits about six seconds and then goes on anyway.
TEST_P(LoadingScreen, FadesOutOnceTheSceneIsInAndAdsAreReadyOrTheWaitIsOver) {
  PrefsScope prefs;
  bt::Engine engine;
  engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  RoundServices services(engine);
  services.ads->Init();
  engine.GetScene().MarkPersistent(&services.ads->GetEntity());  // as the game's lives across loads
  engine.Service<bt::Reachability>().SetOverride(GetParam().online);
  // Both kinds of ad are switched together, so a case has either both ready or neither.
  services.network->rewardedReady = services.network->interstitialReady = GetParam().adsReady;
  engine.Scenes().Register("Next", [](bt::Scene& s) { s.CreateEntity("next scene"); });
  ASSERT_TRUE(LoadingScene::Boot(engine.GetScene(), "Next"));
  Ravelin::SceneLoader* loader = Ravelin::SceneLoader::Instance();
  ASSERT_NE(loader, nullptr);
  // The reference turns false once the entity is destroyed, while the plain loader pointer would
  // be left dangling. The loop therefore asks it before reading the loader.
  bt::Ref<bt::Entity> screen(&loader->GetEntity());
  constexpr float kDt = 0.05f;
  float fadeAt = -1.0f;
  // Ends as soon as the screen is gone, or after 8 seconds if it never goes. In the first frame t
  // is 0, so a recorded time lies one step of 0.05 s behind the time already run.
  for (float t = 0.0f; t < 8.0f && screen; t += kDt) {
    engine.Frame(kDt);
    // Keeps the first frame in which the fade is seen. If none is, the -1 remains and fails the
    // lower bound below.
    if (fadeAt < 0.0f && screen && loader->isFading) fadeAt = t;

  }
  EXPECT_EQ(engine.GetScene().Find("next scene") != nullptr, true) << "the scene was loaded behind the screen";
  EXPECT_GE(fadeAt, GetParam().notBefore);
  EXPECT_LE(fadeAt, GetParam().fadeStartsBy);
  EXPECT_FALSE(screen) << "the screen removes itself after its fade";
}

INSTANTIATE_TEST_SUITE_P(Starts, LoadingScreen,
                         ::testing::Values(LoaderCase{"Offline", false, false, 1.2f, 1.0f},
                                           LoaderCase{"AdsReady", true, true, 1.2f, 1.0f},
                                           LoaderCase{"NoFill", true, false, 6.2f, 5.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelFade, ANewFadeStopsTheOldOneWhoseCallbackNeverComes) {
  bt::Engine engine;
  bt::WidgetBuilder w(engine.GetScene());
  bt::PanelGroup* group = w.AddPanel(w.AddCanvas("c", 0), "p");
  auto* fader = group->GetEntity().AddBehaviour<Ravelin::PanelFadeInOut>();
  fader->m_fadeTime = 1.0f;
  int outs = 0, ins = 0;
  fader->StartFade(true, [&] { ++outs; });
  // Ten frames of 0.05 s are half of the one-second fade, so the alpha lies between its ends.
  engine.RunFrames(10, 0.05f);
  float halfway = group->Alpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  fader->StartFade(false, [&] { ++ins; });
  // Two seconds are longer than a whole fade, so the first callback would have come by now if the
  // old fade were still running.
  engine.RunFrames(40, 0.05f);
  EXPECT_EQ(outs, 0);
  EXPECT_EQ(ins, 1);
  EXPECT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
