/*
 * Creates the objects that outlive a scene, loads their data and registers the builder that fills
 * the game scene. Setup looks for an existing instance before it creates one, so a repeated call
 * adds only the objects that are missing. BuildScene runs later, when the scene is loaded, and
 * reads the databases that EnsureData left in the manager; RoundStarter then raises the start
 * event through the EventManager.
 */
#include "world/TownGame.h"

#include "audio/SoundManager.h"
#include "bots/SpawnPlayers.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "ufo/CameraRoot.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Templates.h"
#include "world/TownData.h"
#include "world/TownScene.h"

namespace TownGame {

namespace {

bt::Entity* Persistent(bt::Scene& scene, const char* name) {
  bt::Entity* e = scene.CreateEntity(name);
  scene.MarkPersistent(e);
  return e;
}

bool EnsureData(bt::Engine& engine, GameManager& manager) {
  DataFaults faults;
  const bt::Assets& assets = engine.Service<bt::Assets>();
  // Assets already held are kept, and those loaded before a failure stay in the manager, so
  // another call retries only what is missing.
  if (!manager.UFO_Database) manager.UFO_Database = UFO_Database::Load(assets, faults);
  if (!manager.StoreItemsDatabase) {
    manager.StoreItemsDatabase = StoreItemsDatabase::Load(assets, faults);
    if (manager.StoreItemsDatabase) manager.StoreItemsDatabase->SetBaseValues();
  }
  if (manager.StoreItemsDatabase) UFO_SkinModels::Resolve(*manager.StoreItemsDatabase);
  if (!manager.BonusDatabase) manager.BonusDatabase = std::make_unique<BonusDatabase>();
  bool town = manager.ChunksDatabase && manager.EnvironmentDatabase;
  // town stays false when a TownData already exists, which is why the return looks for it again.
  if (!town && !TownData::Find(engine.GetScene())) town = TownData::Load(engine, faults) != nullptr;
  for (const std::string& line : faults.Lines()) bt::Log::Error("{}", line);
  return faults.Empty() && manager.UFO_Database && (town || TownData::Find(engine.GetScene()));
}

void EnsureCameraRig(bt::Scene& scene) {
  if (CameraRoot::Instance()) return;
  bt::Entity* rigEntity = Persistent(scene, "CameraRoot");
  bt::Entity* camEntity = scene.CreateEntity("Main Camera", rigEntity);
  camEntity->SetTag("MainCamera");
  // From 24 up and 17 back, a 54 degree pitch meets the rig's own height about 0.4 units past its
  // origin, as 24 / tan 54 is about 17.4.
  camEntity->SetLocalPosition({0, 24, -17});
  camEntity->SetLocalEulerAngles({54, 0, 0});
  auto* camera = camEntity->AddBehaviour<bt::Camera>();
  camera->SetClipPlanes(0.5f, 1200.0f);
  camera->SetFieldOfView(65.0f);
  rigEntity->AddBehaviour<CameraRoot>()->Camera = camera;
}

// Starts the round one frame after the scene is in place, as the menu's play button would.
class RoundStarter : public bt::Behaviour {
 public:
  void OnStart() override { StartRoutine(StartSoon()); }

 private:
  bt::Routine StartSoon() {
    // Raised at once, the event could miss listeners among the behaviours that BuildScene is still
    // adding, such as those of the saucer created after this one.
    co_await bt::WaitFrame{};
    if (auto* hub = EventManager::Instance()) hub->OnGameStartedAction.Raise();
  }
};

void BuildScene(bt::Scene& scene, std::optional<Chunks_Generator::MapChoice> choice) {
  bt::Engine& engine = scene.GetEngine();
  GameManager* manager = GameManager::Instance();
  const UFO_Database* db = manager ? manager->UFO_Database.get() : nullptr;
  if (!db) {
    bt::Log::Error("GameScene: no saucer tuning loaded; the scene stays empty");
    return;
  }
  // The town first: the round controller reads the map's round length when it starts.
  if (!TownScene::BuildTown(engine, choice)) return;
  // Half the grid in each direction: with 4 columns and 6 lines the saucer starts 2 pitches along
  // x and 3 along z.
  const ChunksSet& set = Chunks_Generator::ChunksSet;
  bt::Vector3 middle{static_cast<float>(set.Columns) * Chunks_Generator::kPitch * 0.5f, db->StartHight,
                     static_cast<float>(set.Lines) * Chunks_Generator::kPitch * 0.5f};

  bt::Entity* round = scene.CreateEntity("GameController");
  auto* gc = round->AddBehaviour<GameController>();
  // manager needs no test here: db came from it and is not null.
  gc->m_shopData = manager->StoreItemsDatabase.get();
  gc->spawnPlayers = round->AddBehaviour<SpawnPlayers>();
  round->AddBehaviour<RoundStarter>();

  scene.Instantiate(UFO_Templates::PlayerSaucer(db, UFO_SkinModels::Default(), UFO_Templates::CollectAnoncerTemplate()),
                    middle, bt::Quaternion::Identity());
}

}  // namespace

bool Setup(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice) {
  bt::Scene& scene = engine.GetScene();
  if (!EventManager::Instance()) Persistent(scene, "EventManager")->AddBehaviour<EventManager>();
  GameManager* manager = GameManager::Instance();
  if (!manager) manager = Persistent(scene, "GameManager")->AddBehaviour<GameManager>();
  // On failure the hub and the manager remain, but this call registers no scene and Boot does not
  // go on to load one.
  if (!EnsureData(engine, *manager)) return false;
  if (!SoundManager::Instance()) Persistent(scene, "SoundManager")->AddBehaviour<SoundManager>();
  EnsureCameraRig(scene);
  // choice is captured by value because the builder outlives this call.
  engine.Scenes().Register(kSceneName, [choice](bt::Scene& s) { BuildScene(s, choice); });
  return true;
}

bool Boot(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice) {
  return Setup(engine, choice) && engine.Scenes().LoadSceneNow(kSceneName);
}

}  // namespace TownGame
