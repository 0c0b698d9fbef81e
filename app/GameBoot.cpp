#include "Runners.h"

#include "ReplayRun.h"

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdExampleScripts.h"
#include "ads/AdsInit.h"
#include "ads/HouseAds.h"
#include "analytics/AnalyticsBoot.h"
#include "core/GameManager.h"
#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/config/BuildSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/services/GameServices.h"
#include "remote/ConfigLoader.h"
#include "remote/HTTPSender.h"
#include "services/Boot.h"
#include "game/GameSceneSetup.h"
#include "ui/Localization.h"
#include "ui/SceneLoader.h"
#include "game/UIAutoplay.h"
#include "game/TownGame.h"

bool BootGame(bt::Engine& engine, const AppOptions& options, ReplayRun* replay) {
  if (!options.assetsDir.empty()) engine.Service<bt::Assets>().SetRoot(options.assetsDir);
  // The preference store: the file in the user's data directory (or --data-dir); in memory
  // only, with the reason logged, when no file can be used at all.
  // A replay plays on the recorded store, in memory.
  const std::string storePath = bt::SqlitePreferenceStore::DefaultPath(options.dataDir);
  if (!replay || !replay->Replaying()) {
    if (auto store = bt::SqlitePreferenceStore::Open(storePath)) {
      bt::Preferences::Install(std::move(store));
    } else {
      bt::Log::Warning("Progress will not be kept: the store {} cannot be used, so this run forgets it at exit", storePath);
      auto memory = std::make_unique<bt::MemoryPreferenceStore>();
      memory->SetUnkept("the store cannot be used");
      bt::Preferences::Install(std::move(memory));
    }
  }
  if (replay) replay->StoreReady();
  // Sound and rumble for a player; headless runs stay silent and still, their backends keeping
  // a record of what was played and pulsed.
  bt::Haptics& vibrator = engine.Service<bt::Haptics>();
  if (!options.headless) {
    engine.Service<bt::Audio>().OpenDevice();
    vibrator.OpenDevice();
  }
  // Build settings (settings.cfg of the assets folder, or --config FILE); defaults otherwise.
  bt::Assets& assets = engine.Service<bt::Assets>();
  bt::BuildSettings& settings = engine.Service<bt::BuildSettings>();
  std::string configError;
  if (!settings.Load(options.configPath.empty() ? assets.Path("settings.cfg") : options.configPath, &configError)) {
    // A settings file asked for by name must be there; the assets' own may be left out.
    if (!options.configPath.empty()) {
      bt::Log::Error("{}; the game does not start without the settings file it was given", configError);
      return false;
    }
    bt::Log::Warning("{}; the built-in settings apply", configError);
  }
  if (replay) replay->SettingsLoaded(settings.Values());
  const bt::Config& config = settings.Values();
  engine.Service<bt::GameServices>().Configure(config);
  engine.Service<bt::HttpClient>().Configure(config);
  engine.Service<bt::Reachability>().Configure(config);
  // The data assets: the game does not start on a fault (beamtown --check-data lists them).
  DataFaults faults;
  DataRoster roster;
  if (!roster.LoadAll(assets, faults)) {
    bt::Log::Error("The data assets have faults; the game does not start:\n{}", faults.Text());
    return false;
  }
  // The last map set, for a --map-level past it (the database moves to the manager below).
  const ChunksSet* lastSet = roster.ChunksDatabase && !roster.ChunksDatabase->PlayerLevels.empty()
                                 ? &roster.ChunksDatabase->PlayerLevels.back()
                                 : nullptr;
  // Texts first: the progression manager names its ranks in the device's language.
  bt::Entity* texts = engine.GetScene().CreateEntity("Localization");
  engine.GetScene().MarkPersistent(texts);
  texts->AddBehaviour<Localization>();
  DeviceServicesBoot(engine, config, roster, options.dataDir);
  engine.GetScene().CreateEntity("GameManager")->AddBehaviour<GameManager>(std::move(roster));
  // Advertising and analytics live across every load of the game scene. Without a player at
  // the controls (headless, autoplay) an advertisement is closed as soon as it may be.
  const bool unattended = options.headless || options.autoplay;
  HouseAds::Install(engine, config, replay ? replay->Unattended(unattended) : unattended);
  Ravelin::AdsInit::Create(engine.GetScene(), config);
  if (options.adTest) TellvanePlatform::Examples::IS::BuildAdTestScreen(engine.GetScene(), options.watchAd);
  AnalyticsBoot::Create(engine, config,
                        std::filesystem::path(bt::SqlitePreferenceStore::DefaultPath(options.dataDir)).parent_path());
  // The remote configuration is fetched once at start; requests earlier runs left pending go
  // out again when the device is online.
  Ravelin::ConfigLoader::Create(engine.GetScene(), config);
  Ravelin::HTTPSender::Instance(engine.GetScene())->ResendAll();
  // The game scene: the generated town with the player's saucer and the game's screens; every
  // round begins in the menu.
  std::optional<Chunks_Generator::MapChoice> map;
  if (options.mapLevel >= 0) {
    map = Chunks_Generator::MapChoice{options.mapLevel, 0};
    if (lastSet && options.mapLevel > lastSet->Level)
      bt::Log::Warning("--map-level {} is past the last map set; it plays that set, \"{}\" (from level {})",
                       options.mapLevel, lastSet->Name, lastSet->Level);
  }
  // The window starts on the loading screen, which loads the game scene behind it.
  if (!TownGame::Setup(engine, map, TownGame::RoundStart::FromMenu) ||
      !LoadingScene::Boot(engine.GetScene(), TownGame::kSceneName))
    return false;
  // A replay has the saucers flown, and feeds the recorded presses itself.
  if (options.autoplay)
    GameSceneSetup::Persistent(engine.GetScene(), "Autoplay")->AddBehaviour<UIAutoplay>(!(replay && replay->Replaying()));
  return true;
}
