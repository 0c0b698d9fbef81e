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
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/LoadingText.h"
#include "ui/PanelFadeInOut.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"

namespace Ravelin {

void SceneLoader::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  GetScene().MarkPersistent(&GetEntity());
}

void SceneLoader::OnStart() {
  if (s_instance != this) return;
  OnFadeComplete.Subscribe(this, &SceneLoader::Hide);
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
  GetScene().Destroy(&GetEntity(), 0.1f);
}

void SceneLoader::Update() {
  if (!isLoading) return;
  timeElapsed += GetTime().UnscaledDeltaTime();
  AdsManager* ads = AdsManager::Instance();
  if (!GetEngine().Service<bt::Reachability>().IsInternetReachable() ||
      (ads && ads->IsRewardVideoAvailable() && ads->IsInterstitialAvailable()))
    isLoadedAdv = true;
  bool loaded = currentLoadingOperation && currentLoadingOperation->isDone;
  if (loaded && !isFading && (isLoadedAdv || timeElapsed >= m_maxShowTime)) {
    isFading = true;
    if (m_fader) m_fader->StartFade(true, [this] { OnFadeComplete.Raise(); });
    else OnFadeComplete.Raise();
  }
}

}  // namespace Ravelin

namespace LoadingScene {

namespace {

/// Above every other canvas: the loading screen covers the game scene's first frames.
constexpr int kSortingOrder = 300;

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
  ui.Label(&panel->GetEntity(), "Title", {0.5f, 0.5f}, {0, 120}, {1000, 200}, "BEAMTOWN", 150, UIStyle::kBeam);
  w.AddImage(&panel->GetEntity(), "Saucer", {0.5f, 0.5f}, {0, -60}, {160, 160}, "icons/skins/classic")
      ->SetRaycastTarget(false);
  bt::Text* text = ui.Label(&panel->GetEntity(), "Loading", {0.5f, 0.5f}, {0, -220}, {600, 90}, "LOADING...", 56,
                            UIStyle::kMuted);
  text->GetEntity().AddBehaviour<Ravelin::LoadingText>();
  auto* fader = canvas->AddBehaviour<Ravelin::PanelFadeInOut>();
  fader->group = panel;
  auto* loader = canvas->AddBehaviour<Ravelin::SceneLoader>();
  loader->LoadScene = gameScene;
  loader->m_fader = fader;
}

}  // namespace

bool Boot(bt::Scene& scene, const std::string& gameScene) {
  bt::SceneManager& scenes = scene.GetEngine().Scenes();
  scenes.Register(kSceneName, [gameScene](bt::Scene& s) { Build(s, gameScene); });
  return scenes.LoadSceneNow(kSceneName);
}

}  // namespace LoadingScene
