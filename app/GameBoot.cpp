#include "Runners.h"

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

bool BootGame(bt::Engine& engine, const AppOptions& options) {
  if (!options.assetsDir.empty()) engine.Service<bt::Assets>().SetRoot(options.assetsDir);
  return true;
}
