#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "../core/RoundDoubles.h"
#include "core/PrefsScope.h"
#include "game/TownGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "ui/LoadingBar.h"
#include "ui/SceneLoader.h"

namespace {

using Ravelin::LoadStep;

}  // namespace

namespace Ravelin {
void PrintTo(LoadStep step, std::ostream* out) {
  constexpr const char* kNames[] = {"Town", "Navigation", "Ads"};
  *out << kNames[static_cast<int>(step)];
}
}  // namespace Ravelin

namespace {

// The game's first start, as the game boots it: the loading screen over the real game scene,
// online, with the advertisements coming in two seconds after the start. The bar follows the
// load's steps as they complete (town, navigation, then the wait for advertisements) and is
// full only once the load is done and the screen fades.
TEST(LoadingScreenBar, FollowsTheTownNavigationAndAdsStepsAndFillsOnlyWhenTheLoadIsDone) {
  PrefsScope newPlayer;
  bt::LogCapture quiet;
  bt::Engine engine;
  RoundServices services(engine);
  services.ads->Init();
  engine.GetScene().MarkPersistent(&services.ads->GetEntity());
  engine.Service<bt::Reachability>().SetOverride(true);
  ASSERT_TRUE(TownGame::Setup(engine, Chunks_Generator::MapChoice{0, 0}, TownGame::RoundStart::FromMenu));
  ASSERT_TRUE(LoadingScene::Boot(engine.GetScene(), TownGame::kSceneName));
  Ravelin::SceneLoader* loader = Ravelin::SceneLoader::Instance();
  ASSERT_NE(loader, nullptr);
  bt::Ref<Ravelin::SceneLoader> alive(loader);
  auto* bar = engine.GetScene().FindObjectOfType<Ravelin::LoadingBar>();
  ASSERT_NE(bar, nullptr);

  constexpr float kDt = 0.0625f;  // exact in binary
  constexpr float kAdsAt = 2.0f;
  float progress = 0.0f, shown = 0.0f;
  bool sceneSeen = false, fadeSeen = false;
  for (float t = 0.0f; t < 8.0f && alive && !fadeSeen; t += kDt) {
    if (t >= kAdsAt) services.network->rewardedReady = services.network->interstitialReady = true;
    engine.Frame(kDt);
    if (!alive) break;
    const bool sceneIn = loader->currentLoadingOperation && loader->currentLoadingOperation->isDone;
    const std::vector<LoadStep>& steps = loader->StepsDone();
    SCOPED_TRACE(testing::Message() << "t=" << t << " steps=" << steps.size());
    EXPECT_GE(loader->Progress(), progress) << "the progress never goes back";
    EXPECT_GE(bar->Shown(), shown) << "the bar never empties";
    progress = loader->Progress();
    shown = bar->Shown();
    EXPECT_LE(shown, progress) << "the bar shows no more than is done";
    if (!sceneIn) {
      EXPECT_TRUE(steps.empty()) << "no step is done before the scene is built";
      EXPECT_EQ(progress, 0.0f);
      continue;
    }
    if (!sceneSeen) {
      sceneSeen = true;
      EXPECT_EQ(steps, (std::vector<LoadStep>{LoadStep::Town, LoadStep::Navigation}))
          << "the town is built, then its navigation data";
      EXPECT_FLOAT_EQ(progress, Ravelin::SceneLoader::kStepShare[0] + Ravelin::SceneLoader::kStepShare[1]);
    }
    fadeSeen = loader->isFading;
    if (!fadeSeen) {
      EXPECT_LT(progress, 1.0f) << "waiting for advertisements, the load is not done";
      EXPECT_LT(t, kAdsAt + kDt) << "the wait ends as soon as the advertisements are ready";
    }
  }
  ASSERT_TRUE(sceneSeen);
  ASSERT_TRUE(fadeSeen);
  EXPECT_EQ(loader->StepsDone(), (std::vector<LoadStep>{LoadStep::Town, LoadStep::Navigation, LoadStep::Ads}));
  EXPECT_EQ(loader->Progress(), 1.0f);
  // The bar catches up while the screen fades, and is full before it is gone.
  for (int frame = 0; frame < 60 && alive && bar->Shown() < 1.0f; ++frame) engine.Frame(kDt);
  EXPECT_EQ(bar->Shown(), 1.0f);
}

}  // namespace
