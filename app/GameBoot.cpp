#include "Runners.h"

#include <memory>

#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "ufo/UFO_SliceScene.h"

bool BootGame(bt::Engine& engine, const AppOptions& options) {
  if (!options.assetsDir.empty()) engine.Service<bt::Assets>().SetRoot(options.assetsDir);
  // The preference store: the file in the user's data directory (or --data-dir); in memory
  // only, with the reason logged, when no file can be used at all.
  if (auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(options.dataDir)))
    bt::Preferences::Install(std::move(store));
  // Sound and rumble for a player; headless runs stay silent and still.
  if (!options.headless) {
    engine.Service<bt::Audio>().OpenDevice();
    engine.Service<bt::Haptics>().OpenDevice();
  }
  // The game scene: the saucer's test ground until the town is generated.
  return UFO_SliceScene::Boot(engine);
}
