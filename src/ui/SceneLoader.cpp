/*
 * Shows a loading screen, loads the game scene behind it, and fades out once the scene and the
 * advertisements are ready or the wait is over. Boot registers and loads the small loading scene,
 * whose Build puts the bar, the fader and the SceneLoader on one canvas. OnStart begins the load
 * after a delay, Update watches it, and the end of the fade calls Hide, which removes the canvas.
 * Meanwhile ReportStep collects finished steps and LoadingBar draws the resulting Progress.
 */
#include "ui/SceneLoader.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Reachability.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/LoadingBar.h"
#include "ui/LoadingText.h"
#include "ui/PanelFadeInOut.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

namespace Ravelin {

void SceneLoader::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  // The screen must outlive its own scene, since it covers the change to the game scene.
  GetScene().MarkPersistent(&GetEntity());
}

void SceneLoader::OnStart() {
  // An instance that lost the claim must not start a second load.
  if (s_instance != this) return;
  OnFadeComplete.Subscribe(this, &SceneLoader::Hide);
  // `isLoading` stays false during this delay, so `timeElapsed` starts at Show and `m_maxShowTime`
  // does not include `m_minShowTime`.
  Invoke("StartLoad", m_minShowTime, [this] {
    if (auto op = GetEngine().Scenes().LoadSceneAsync(LoadScene)) Show(op);
  });
}

void SceneLoader::OnDestroy() {
  OnFadeComplete.Unsubscribe(this, &SceneLoader::Hide);
  if (s_instance == this) s_instance = nullptr;
}

void SceneLoader::Show(std::shared_ptr<bt::SceneLoadOperation> loadingOperation) {
  GetEntity().SetActive(true);
  currentLoadingOperation = std::move(loadingOperation);
  timeElapsed = 0.0f;
  isLoading = true;
}

void SceneLoader::Hide() {
  GetEntity().SetActive(false);
  currentLoadingOperation.reset();
  isLoading = false;
  isLoadedAdv = false;
  isFading = false;
  isActivated = false;
  // Hide runs inside the OnFadeComplete raise, so the destruction is delayed to keep this object
  // alive until its callers return.
  GetScene().Destroy(&GetEntity(), 0.1f);
}

void SceneLoader::Update() {
  if (!isLoading) return;
  timeElapsed += GetTime().UnscaledDeltaTime();
  AdsManager* ads = AdsManager::Instance();
  // Offline there is nothing to wait for; online both kinds of advertisement must be available.
  // The flag is kept once set, even if one becomes unavailable again.
  if (!GetEngine().Service<bt::Reachability>().IsInternetReachable() ||
      (ads && ads->IsRewardVideoAvailable() && ads->IsInterstitialAvailable()))
    isLoadedAdv = true;
  bool loaded = currentLoadingOperation && currentLoadingOperation->isDone;
  // The time limit cuts short only the wait for advertisements, never the load. With a limit of 5
  // s and no advertisements, a scene done at 2 s fades at 5 s and one done at 7 s fades at 7 s.
  // `isFading` lets the fade start once.
  if (loaded && !isFading && (isLoadedAdv || timeElapsed >= m_maxShowTime)) {
    isFading = true;
    // The wait for advertisements is the last step: the load is done.
    Complete(LoadStep::Ads);
    if (m_fader) m_fader->StartFade(true, [this] { OnFadeComplete.Raise(); });
    else OnFadeComplete.Raise();
  }
}

// Steps reported with no loader, or before Show, are dropped.
void SceneLoader::ReportStep(LoadStep step) {
  if (s_instance && s_instance->isLoading) s_instance->Complete(step);
}

// A step counts once however often it is reported, so a repeat cannot push the bar ahead.
void SceneLoader::Complete(LoadStep step) {
  for (LoadStep done : m_stepsDone)
    if (done == step) return;
  m_stepsDone.push_back(step);
}

float SceneLoader::Progress() const {
  // The scene is fully in place once the fade has begun, whatever a builder failed to report.
  if (isFading) return 1.0f;
  float sum = 0.0f;
  // The step's numeric value is the index of its share, so LoadStep and kStepShare must keep the
  // same order. Shares of 0.2 and 0.3 give 0.5.
  for (LoadStep done : m_stepsDone) sum += kStepShare[static_cast<size_t>(done)];
  return sum < 1.0f ? sum : 1.0f;
}

}  // namespace Ravelin

namespace LoadingScene {

namespace {

/// Above every other canvas: the loading screen covers the game scene's first frames.
constexpr int kSortingOrder = 300;
constexpr int kTitleSize = 150;
constexpr bt::Vector2 kBarSize{620, 44};

void Build(bt::Scene& scene, const std::string& gameScene) {
  // The player's state exists from the first scene on.
  if (!Orbitra::Settings::Instance()) {
    GameManager* manager = GameManager::Instance();
    scene.CreateEntity("Settings")->AddBehaviour<Orbitra::Settings>(manager ? manager->StoreItemsDatabase.get() : nullptr);
  }
  ScreenBuilder ui(scene);
  bt::WidgetBuilder& w = ui.Widgets();
  bt::Entity* canvas = w.AddCanvas("LoadingScreen", kSortingOrder);
  bt::PanelGroup* panel = w.AddPanel(canvas, "Panel", UIStyle::kFade);
  bt::Entity* screen = &panel->GetEntity();
  ui.GameTitle(screen, {0.5f, 0.5f}, {0, 160}, {1000, 200}, kTitleSize);
  w.AddImage(screen, "Saucer", {0.5f, 0.5f}, {0, -20}, {160, 160}, "icons/skins/classic")->SetRaycastTarget(false);
  // The progress bar: a dark track with the beam-yellow fill of the load's completed steps.
  bt::UIImage* track = ui.Plate(screen, "Progress", {0.5f, 0.5f}, {0, -170}, kBarSize, UIStyle::kPanel);
  constexpr float kInset = 6.0f;
  // An inset of 6 on each side of the 620 by 44 track leaves a fill of 608 by 32.
  const bt::Vector2 fillSize{kBarSize.x - 2 * kInset, kBarSize.y - 2 * kInset};
  bt::UIImage* fill = w.AddImage(&track->GetEntity(), "Fill", {0, 0.5f}, {kInset, 0}, fillSize, UIStyle::kRounded,
                                 UIStyle::kBeam);
  // With the pivot at the left edge, a change of width moves only the right end.
  fill->GetRectTransform().SetPivot({0, 0.5f});
  fill->SetRaycastTarget(false);
  auto* bar = track->GetEntity().AddBehaviour<Ravelin::LoadingBar>();
  bar->fill = fill;
  bar->fullWidth = fillSize.x;
  // The least width equals the height, 32, so the smallest fill is just its two round ends. Half
  // progress gives 32 + 576 × 0.5 = 320.
  bar->minWidth = fillSize.y;
  fill->GetRectTransform().SetSizeDelta({bar->minWidth, fillSize.y});
  fill->SetEnabled(false);
  bt::Text* text = ui.Label(screen, "Loading", {0.5f, 0.5f}, {0, -260}, {600, 90}, "LOADING...", 56, UIStyle::kMuted);
  text->GetEntity().AddBehaviour<Ravelin::LoadingText>();
  auto* fader = canvas->AddBehaviour<Ravelin::PanelFadeInOut>();
  fader->group = panel;
  // The loader sits on the canvas entity, so keeping, hiding and destroying its entity covers the
  // whole screen.
  auto* loader = canvas->AddBehaviour<Ravelin::SceneLoader>();
  loader->LoadScene = gameScene;
  loader->m_fader = fader;
}

}  // namespace

bool Boot(bt::Scene& scene, const std::string& gameScene) {
  bt::SceneManager& scenes = scene.GetEngine().Scenes();
  // The name is captured by copy because the scene manager keeps the builder after Boot has
  // returned.
  scenes.Register(kSceneName, [gameScene](bt::Scene& s) { Build(s, gameScene); });
  return scenes.LoadSceneNow(kSceneName);
}

}  // namespace LoadingScene
