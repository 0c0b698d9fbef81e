// The loading screen's loader: shown from the start, it loads the game scene in the
// background after `m_minShowTime` seconds, and once the scene is in place fades out when the
// advertisements are ready (or there is no connection to wait for) or `m_maxShowTime` seconds
// have passed since the load began. It survives the scene change, covering the game scene's
// first frames, and removes itself when the fade ends.
//
// Its progress follows the load's real steps: the scene's builder reports the town and its
// navigation data as each is built (ReportStep), and the wait for advertisements ends the
// load when the fade begins. The bar is full only then.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
struct SceneLoadOperation;
class Scene;
}  // namespace bt

namespace Ravelin {

class PanelFadeInOut;

/// The steps of the first load, in the order they complete.
enum class LoadStep { Town, Navigation, Ads };
inline constexpr int kLoadStepCount = 3;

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

  /// Tells the loader, when one is tracking a load, that `step` has completed; a step counts
  /// once. Later loads of the scene (every round) have no loader and report to nobody.
  static void ReportStep(LoadStep step);
  /// The share of the load completed, 0 to 1: the sum of the completed steps' shares.
  float Progress() const;
  /// The completed steps, in the order they were reported.
  const std::vector<LoadStep>& StepsDone() const { return m_stepsDone; }

  /// Share of the bar each step fills [limit: the shares sum to 1]. Building the town is the
  /// longest piece of the load, then its navigation data; the wait for advertisements the rest.
  static constexpr std::array<float, kLoadStepCount> kStepShare{0.5f, 0.3f, 0.2f};

 private:
  void Complete(LoadStep step);

  std::vector<LoadStep> m_stepsDone;
  static inline SceneLoader* s_instance = nullptr;
};

}  // namespace Ravelin

namespace LoadingScene {
constexpr const char* kSceneName = "LoadingScene";
/// Registers the loading scene (the player's state and the loading screen, which loads
/// `gameScene`) and loads it now.
bool Boot(bt::Scene& scene, const std::string& gameScene);
}  // namespace LoadingScene
