// The loading screen's loader: shown from the start, it loads the game scene in the
// background after `m_minShowTime` seconds, and once the scene is in place fades out when the
// advertisements are ready (or there is no connection to wait for) or `m_maxShowTime` seconds
// have passed since the load began. It survives the scene change, covering the game scene's
// first frames, and removes itself when the fade ends.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
struct SceneLoadOperation;
class Scene;
}  // namespace bt

namespace Ravelin {

class PanelFadeInOut;

class SceneLoader : public bt::Behaviour {
 public:
  static SceneLoader* Instance() { return s_instance; }

  std::string LoadScene = "GameScene";
  /// Delay before the load starts [s of real time].
  float m_minShowTime = 1.0f;
  /// Longest wait for advertisements once the load has started [s of real time].
  float m_maxShowTime = 5.0f;
  bt::Ref<PanelFadeInOut> m_fader;
  std::shared_ptr<bt::SceneLoadOperation> currentLoadingOperation;
  bool isLoading = false;
  float timeElapsed = 0.0f;
  bool isLoadedAdv = false;
  bool isFading = false;
  bool isActivated = false;
  bt::Action<> OnFadeComplete;

  SceneLoader() { RequestTicks(bt::kTickUpdate); }
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

  void Show(std::shared_ptr<bt::SceneLoadOperation> loadingOperation);
  void Hide();

 private:
  static inline SceneLoader* s_instance = nullptr;
};

}  // namespace Ravelin

namespace LoadingScene {
constexpr const char* kSceneName = "LoadingScene";
/// Registers the loading scene (the player's state and the loading screen, which loads
/// `gameScene`) and loads it now.
bool Boot(bt::Scene& scene, const std::string& gameScene);
}  // namespace LoadingScene
