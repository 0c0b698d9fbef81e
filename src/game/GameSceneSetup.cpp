/*
 * Prepares what a game scene stands on: singletons made only while their Instance() is still
 * empty, the data roster bound to skins, boosters and town templates, the round's random seed and
 * the round entity. The manager that EnsureManagers returns is what EnsureData fills, and
 * AddRoundController then passes pointers into its shop catalogue to the player's settings and the
 * round controller. So the managers come first, then the data, then the round.
 */
#include "game/GameSceneSetup.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundManager.h"
#include "audio/UITapVibration.h"
#include "boosters/BonusPickups.h"
#include "bots/SpawnPlayers.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/BonusDatabase.h"
#include "data/DataReader.h"
#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "game/GameRoundParts.h"
#include "game/RoundReport.h"
#include "game/RoundTimeline.h"
#include "hud/LeaderboardLogic.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "ufo/CameraRoot.h"
#include "ufo/NameIndicatorTemplates.h"
#include "ufo/UFO_NameIndicator_Logic.h"
#include "ufo/UFO_SkinModels.h"
#include "world/TownTemplates.h"

namespace GameSceneSetup {

bt::Entity* Persistent(bt::Scene& scene, const char* name) {
  bt::Entity* e = scene.CreateEntity(name);
  scene.MarkPersistent(e);
  return e;
}

GameManager& EnsureManagers(bt::Scene& scene) {
  if (!EventManager::Instance()) Persistent(scene, "EventManager")->AddBehaviour<EventManager>();
  GameManager* manager = GameManager::Instance();
  if (!manager) manager = Persistent(scene, "GameManager")->AddBehaviour<GameManager>();
  return *manager;
}

bool EnsureData(const bt::Assets& assets, GameManager& manager, DataFaults& faults) {
  // Read before LoadAll, which may fill the pointer. Base values are set only on a catalogue this
  // call brought in, so a repeated call leaves the values of an existing one alone.
  const bool newCatalogue = !manager.StoreItemsDatabase;
  const bool loaded = manager.LoadAll(assets, faults);
  if (newCatalogue && manager.StoreItemsDatabase) manager.StoreItemsDatabase->SetBaseValues();
  if (manager.StoreItemsDatabase) UFO_SkinModels::Resolve(*manager.StoreItemsDatabase);
  if (manager.BonusDatabase) BonusPickups::Resolve(*manager.BonusDatabase);
  // TownTemplates reports through the fault list, so a longer list after the call means a template
  // failed. Faults that LoadAll added are already in this count and do not mark the templates as
  // failed.
  const size_t faultsBefore = faults.Lines().size();
  if (manager.EnvironmentDatabase) TownTemplates::Resolve(*manager.EnvironmentDatabase, faults);
  const bool resolved = faults.Lines().size() == faultsBefore;
  return loaded && resolved && manager.UFO_Database && manager.ChunksDatabase && manager.EnvironmentDatabase;
}

void LogFaults(const DataFaults& faults) {
  for (const std::string& line : faults.Lines()) bt::Log::Error("{}", line);
}

void EnsureSoundAndCamera(bt::Scene& scene, float farClip) {
  if (!SoundManager::Instance()) {
    bt::Entity* sound = Persistent(scene, "SoundManager");
    sound->AddBehaviour<SoundManager>();
    sound->AddBehaviour<UITapVibration>();
    sound->AddBehaviour<MusicPlayer>();
  }
  // The return skips only the rig, so the sound block has to stay above it. With a rig already
  // present, farClip has no effect and its camera keeps the old clip planes.
  if (CameraRoot::Instance()) return;
  bt::Entity* rigEntity = Persistent(scene, "CameraRoot");
  bt::Entity* camEntity = scene.CreateEntity("Main Camera", rigEntity);
  camEntity->SetTag("MainCamera");
  camEntity->SetLocalPosition({0, 24, -17});
  camEntity->SetLocalEulerAngles({54, 0, 0});
  auto* camera = camEntity->AddBehaviour<bt::Camera>();
  camera->SetClipPlanes(0.5f, farClip);
  camera->SetFieldOfView(65.0f);
  rigEntity->AddBehaviour<CameraRoot>()->Camera = camera;
}

void SeedRound(bt::Engine& engine) {
  bt::Random& random = engine.GetRandom();
  // A negative stored count is raised to 0 first, because casting it to an unsigned type would
  // give a huge number.
  auto started = static_cast<uint64_t>(std::max(Ravelin::CustomPrefs::Get(PrefKeys::LevelStarts), 0));
  // Unsigned overflow wraps, so large counts are fine. The factor is odd, so different counts give
  // different seeds for one base seed; a count of 0 adds nothing.
  random.Seed(random.BaseSeed() + started * 0x9E3779B97F4A7C15ull);
}

Orbitra::Settings& AddPlayerState(bt::Scene& scene, GameManager& manager) {
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) return *settings;
  return *scene.CreateEntity("Settings")->AddBehaviour<Orbitra::Settings>(manager.StoreItemsDatabase.get());
}

bt::Entity& AddRoundController(bt::Scene& scene, GameManager& manager) {
  AddPlayerState(scene, manager);  // before the controller, which clears its chest flag
  bt::Entity* round = scene.CreateEntity("GameController");
  auto* gc = round->AddBehaviour<GameController>();
  // The report and the timeline subscribe to the hub once, in OnCreate, and record nothing if it
  // does not exist, so EnsureManagers must have run before.
  round->AddBehaviour<RoundReport>();
  round->AddBehaviour<RoundTimeline>();
  // A plain pointer: the manager keeps ownership of the catalogue and has to outlive the
  // controller. It is null when no catalogue was loaded.
  gc->m_shopData = manager.StoreItemsDatabase.get();
  gc->Parts = &GameRoundParts::Instance();
  // The board exists before the spawner places any saucer, which then announces itself.
  gc->leaderboardLogic = scene.CreateEntity("Leaderboard", round)->AddBehaviour<LeaderboardLogic>();
  gc->spawnPlayers = round->AddBehaviour<SpawnPlayers>();
  gc->ufoIndicators = NameIndicatorTemplates::BuildNameIndicators(scene);
  return *round;
}

}  // namespace GameSceneSetup
