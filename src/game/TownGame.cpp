#include "game/TownGame.h"

#include "boosters/BoosterParts.h"
#include "bots/BotTemplates.h"
#include "bots/SpawnPlayers.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "hud/HudTemplates.h"
#include "missions/MissionManager.h"
#include "progression/RevivePanelTemplate.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/ui/Canvas.h"
#include "tournament/TournamentManager.h"
#include "game/GameSceneSetup.h"
#include "ui/BackKey.h"
#include "ui/PauseMenu.h"
#include "game/GameScreens.h"
#include "ui/SceneLoader.h"
#include "ui/ScreenList.h"
#include "ui/UIRoot.h"
#include "ufo/CameraRoot.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Templates.h"
#include "world/TownScene.h"

namespace TownGame {

namespace {

/// How far the main camera sees over the town [units: world units].
constexpr float kFarClip = 1200.0f;

bool EnsureData(bt::Engine& engine, GameManager& manager) {
  DataFaults faults;
  const bool ready = GameSceneSetup::EnsureData(engine.Service<bt::Assets>(), manager, faults);
  GameSceneSetup::LogFaults(faults);
  return ready;
}

// Starts the round one frame after the scene is in place, as the menu's play button would.
class RoundStarter : public bt::Behaviour {
 public:
  void OnStart() override { StartRoutine(StartSoon()); }

 private:
  bt::Routine StartSoon() {
    co_await bt::WaitFrame{};
    if (auto* hub = EventManager::Instance()) hub->OnGameStartedAction.Raise();
  }
};

void BuildScene(bt::Scene& scene, std::optional<Chunks_Generator::MapChoice> choice, RoundStart start) {
  bt::Engine& engine = scene.GetEngine();
  GameManager* manager = GameManager::Instance();
  const UFO_Database* db = manager ? manager->UFO_Database.get() : nullptr;
  if (!db) {
    bt::Log::Error("GameScene: no saucer tuning loaded; the scene stays empty");
    return;
  }
  GameSceneSetup::SeedRound(engine);
  // The round controller first: the respawn points of the chunks register with its spawner
  // as they are built. It reads the map's round length when it starts, after the town.
  bt::Entity& round = GameSceneSetup::AddRoundController(scene, *manager);
  if (start == RoundStart::AtOnce) round.AddBehaviour<RoundStarter>();
  MissionTemplates::AddManager(scene);
  TournamentTemplates::AddManager(scene);
  if (auto* spawner = round.GetBehaviour<SpawnPlayers>()) {
    const SaucerBoosters* boosters = &BoosterParts::Instance();
    spawner->playerTemplate =
        UFO_Templates::PlayerSaucer(db, UFO_SkinModels::Default(), UFO_Templates::CollectAnoncerTemplate(), boosters);
    BotTemplates::Parts bots = BotTemplates::FromManager(*manager);
    bots.boosters = boosters;
    spawner->botTemplate = BotTemplates::BotUFO(bots);
  }
  bt::Entity* town = TownScene::BuildTown(engine, choice, &BoosterParts::Instance());
  // The first load's screen fills its bar as each piece of the town is in place.
  if (town && Chunks_Generator::TownBounds()) Ravelin::SceneLoader::ReportStep(Ravelin::LoadStep::Town);
  if (town && engine.Service<bt::NavigationWorld>().HasData())
    Ravelin::SceneLoader::ReportStep(Ravelin::LoadStep::Navigation);
  bt::Entity* hud = HudTemplates::BuildGameHud(scene);
  RevivePanelTemplate::BuildRevivePanel(scene);
  PauseMenu::Build(scene);
  scene.CreateEntity("BackKey")->AddBehaviour<BackKey>();
  if (start == RoundStart::FromMenu && !GameScreens::Build(scene))
    bt::Log::Error("GameScene: no UI root; the round has no menu to start from");
  else if (start == RoundStart::FromMenu)
    HudTemplates::RegisterGameScreen(*hud);
}

}  // namespace

bool Setup(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice, RoundStart start) {
  bt::Scene& scene = engine.GetScene();
  if (!EnsureData(engine, GameSceneSetup::EnsureManagers(scene))) return false;
  GameSceneSetup::EnsureSoundAndCamera(scene, kFarClip);
  if (start == RoundStart::FromMenu) {
    ScreenList* screens = UIRoot::Ensure(scene);
    if (!screens) return false;
    // The screens' canvas is placed with the game camera.
    if (auto* canvas = screens->GetEntity().GetBehaviour<bt::Canvas>())
      canvas->SetWorldCamera(CameraRoot::Instance()->Camera.Get());
  }
  engine.Scenes().Register(kSceneName, [choice, start](bt::Scene& s) { BuildScene(s, choice, start); });
  return true;
}

bool Boot(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice, RoundStart start) {
  if (!Setup(engine, choice, start)) return false;
  if (start == RoundStart::AtOnce) return engine.Scenes().LoadSceneNow(kSceneName);
  // Loaded in the frame loop, as every later round is: the long-lived pieces have started by
  // then and hear the load (the progression manager opens the menu on it).
  return engine.Scenes().LoadSceneAsync(kSceneName) != nullptr;
}

}  // namespace TownGame
