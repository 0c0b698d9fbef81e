#include "Runners.h"

#include <cstdio>

#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

// Loads every data asset of the roster from the assets folder (or --assets DIR) and reports
// each fault on its own line; the game does not start on any of them.
int RunCheckData(const AppOptions& options) {
  bt::Engine engine(options.seed);
  bt::Assets& assets = engine.Service<bt::Assets>();
  if (!options.assetsDir.empty()) assets.SetRoot(options.assetsDir);
  DataFaults faults;
  DataRoster roster;
  if (!roster.LoadAll(assets, faults)) {
    for (const auto& line : faults.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "data check failed: %zu fault(s) in %s\n", faults.Lines().size(), assets.Root().c_str());
    return 1;
  }
  std::printf("data ok: %s\n", assets.Root().c_str());
  return 0;
}
