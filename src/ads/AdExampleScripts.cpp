/*
 * Puts a row of test buttons and status labels on one canvas and connects them to the advertising
 * manager. BuildAdTestScreen adds the scripts to the canvas first and the labels after them; each
 * show script then looks its label up by name in OnStart and recolours it on a repeating call.
 * Button presses go straight to AdsManager, which answers later through the finish callback. The
 * manager is looked up again at each use and may be missing, in which case a press does nothing
 * and a label stays red.
 */
#include "ads/AdExampleScripts.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "audio/MusicPlayer.h"
#include "analytics/LumetExample.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"

namespace TellvanePlatform::Examples::IS {

using Ravelin::AdFinishCallback;
using Ravelin::AdPlacementTypes;
using Ravelin::AdsManager;

namespace {

constexpr float kReadinessPeriod = 1.0f;
const bt::Color kReady{0.2f, 0.45f, 1.0f, 1.0f};
const bt::Color kNotReady{1.0f, 0.2f, 0.2f, 1.0f};
const bt::Color kButton{0.12f, 0.14f, 0.22f, 0.9f};

// A null text is ignored, so a label that was not found only goes uncoloured.
void Colour(bt::Text* text, bool ready) {
  if (text) text->SetColor(ready ? kReady : kNotReady);
}

bt::Text* FindText(bt::Scene& scene, const char* name) {
  bt::Entity* entity = scene.Find(name);
  return entity ? entity->GetBehaviour<bt::Text>() : nullptr;
}

// Presses the rewarded button once an advertisement is ready and reports the mixer's level
// while it plays and after it.
class WatchOnceReady : public bt::Behaviour {
 public:
  void OnStart() override { StartRoutine(Watch()); }

 private:
  // Waits for a rewarded video in particular. The button's blue colour is a weaker sign, since an
  // interstitial alone also turns it on.
  bt::Routine Watch() {
    co_await bt::WaitUntil{[] { return AdsManager::Instance() && AdsManager::Instance()->IsRewardVideoAvailable(); }};
    // Looks on its own entity, so this behaviour has to sit on the canvas that carries
    // ShowRewardedVideoScript.
    if (auto* script = GetEntity().GetBehaviour<ShowRewardedVideoScript>()) script->ShowRewardedVideo();
    bt::Audio& audio = GetEngine().Service<bt::Audio>();
    bt::Log::Info("Ad test: playing, listener volume {}", audio.ListenerVolume());
    co_await bt::WaitSecondsRealtime{0.2f};
    LogMusic("while it plays");
    // A manager that has gone also ends the wait. IsPlaying turns false at the reward, so
    // "finished" can be logged while the video is still on screen.
    co_await bt::WaitUntil{[] { return !AdsManager::Instance() || !AdsManager::Instance()->IsPlaying(); }};
    bt::Log::Info("Ad test: finished, listener volume {}", audio.ListenerVolume());
    co_await bt::WaitSecondsRealtime{0.6f};  // the duck lifts in under half a second
    LogMusic("after it");
  }

  // The music's loop and level, where music plays (a window's sound output).
  static void LogMusic(const char* when) {
    const MusicPlayer* music = MusicPlayer::Instance();
    if (!music || !music->Playing()) return;
    // Rounds the level to two decimals: 0.4567 becomes 45.67, then 46, and is logged as 0.46.
    bt::Log::Info("Ad test: music {} at {} {}", music->Playing(), std::round(music->Level() * 100.0f) / 100.0f, when);
  }
};

}  // namespace

// Colours the named text red, then every second blue while `ready` holds and red while not.
void ShowReadiness(bt::Behaviour& script, bt::Ref<bt::Text>& text, const char* name, bool (*ready)(const AdsManager&)) {
  // The repeating call keeps a reference to `text`, not a copy, so the caller's Ref must outlive
  // it; both callers pass a member of the script that owns the repeat. `ready` is a plain function
  // pointer, so only lambdas without captures fit.
  text = FindText(script.GetScene(), name);
  Colour(text.Get(), false);
  script.InvokeRepeating("Readiness", kReadinessPeriod, kReadinessPeriod, [&text, ready] {
    AdsManager* ads = AdsManager::Instance();
    Colour(text.Get(), ads && ready(*ads));
  });
}

void ShowInterstitialScript::OnStart() {
  ShowReadiness(*this, m_text, "ShowInterstitialText", [](const AdsManager& ads) { return ads.IsInterstitialAvailable(); });
}

void ShowInterstitialScript::LoadInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->LoadInterstitial();
}

void ShowInterstitialScript::ShowInterstitial() {
  bt::Log::Info("INTER CLICKED!!!");
  // The returned bool is ignored: when pacing refuses the request the callback is never called,
  // and only the click line is logged.
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowInterstitial({*this, [](bool isWatched, bool, bool) {
                             if (isWatched) bt::Log::Info("INTER IS WATCHED!!!");
                           }},
                          AdPlacementTypes::no_placement);
}

void ShowRewardedVideoScript::OnStart() {
  // Counts either kind as ready, because ShowVideoForReward falls back to an interstitial when no
  // rewarded video is loaded.
  ShowReadiness(*this, m_text, "ShowRewardedVideoText", [](const AdsManager& ads) { return ads.IsAdReady(); });
}

void ShowRewardedVideoScript::ShowRewardedVideo() {
  bt::Log::Info("REWARD CLICKED!!!");
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // Failure is tested first, as it arrives with isWatched false and would otherwise read as a
  // video closed early. A fallback interstitial reports here too, so closing one logs a success.
  ads->ShowVideoForReward({*this, [](bool isWatched, bool isClicked, bool isFailed) {
                             if (isFailed) bt::Log::Info("REWARD SHOW DIALOG: NO ADS!!!");
                             else bt::Log::Info("{}{}", isWatched ? "REWARD SUCCESS " : "REWARD FAILED", bt::BoolText(isClicked));
                           }},
                          AdPlacementTypes::no_placement);
}

void ShowDebuggerScript::ShowDebugger() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowDebugger();
}

void BuildAdTestScreen(bt::Scene& scene, bool watchAd) {
  bt::WidgetBuilder ui(scene);
  bt::Entity* canvas = ui.AddCanvas("AdTestCanvas", 500);
  scene.MarkPersistent(canvas);
  auto* inter = canvas->AddBehaviour<ShowInterstitialScript>();
  auto* rewarded = canvas->AddBehaviour<ShowRewardedVideoScript>();
  auto* debugger = canvas->AddBehaviour<ShowDebuggerScript>();
  const bt::Vector2 left{0, 0.5f};
  ui.AddButton(canvas, "LoadInterstitial", left, {170, 120}, {300, 100}, "icons/ui/rounded", "LOAD", kButton)
      ->OnClick.AddListener(inter, [inter] { inter->LoadInterstitial(); });
  // The button's own caption is empty: the separate label below serves as the caption, so that it
  // can be found by name and coloured.
  bt::Button* showInter = ui.AddButton(canvas, "ShowInterstitial", left, {500, 120}, {300, 100}, "icons/ui/rounded", "", kButton);
  showInter->OnClick.AddListener(inter, [inter] { inter->ShowInterstitial(); });
  // The name must equal the one ShowInterstitialScript::OnStart searches for; with another name
  // the label is never recoloured, and no error is logged.
  ui.AddLabel(&showInter->GetEntity(), "ShowInterstitialText", {0.5f, 0.5f}, {0, 0}, {280, 80}, "INTERSTITIAL", 34);
  bt::Button* showRewarded =
      ui.AddButton(canvas, "ShowRewardedVideo", left, {500, 0}, {300, 100}, "icons/ui/rounded", "", kButton);
  showRewarded->OnClick.AddListener(rewarded, [rewarded] { rewarded->ShowRewardedVideo(); });
  ui.AddLabel(&showRewarded->GetEntity(), "ShowRewardedVideoText", {0.5f, 0.5f}, {0, 0}, {280, 80}, "REWARDED", 34);
  ui.AddButton(canvas, "ShowDebugger", left, {170, 0}, {300, 100}, "icons/ui/rounded", "DEBUG", kButton)
      ->OnClick.AddListener(debugger, [debugger] { debugger->ShowDebugger(); });
  bt::Text* label = ui.AddLabel(canvas, "DeviceInfo", {0, 0}, {540, 300}, {1000, 260}, "", 22,
                                bt::TextAnchor::LowerLeft);
  canvas->AddBehaviour<LumetExample>()->m_DebugLabel = label;
  if (watchAd) canvas->AddBehaviour<WatchOnceReady>();
}

}  // namespace TellvanePlatform::Examples::IS
