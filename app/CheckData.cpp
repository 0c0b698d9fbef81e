#include "Runners.h"

#include <cstdio>

#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

// Loads every data asset of the roster from the assets folder (or --assets DIR) and reports
// each fault on its own line; the game does not start on any of them.
int RunCheckData(const AppOptions& options) {
  DataFaults faults;
  DataRoster roster;
  std::string root;
  if (!LoadDataRoster(options.assetsDir, roster, faults, &root)) {
    for (const auto& line : faults.Lines()) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "data check failed: %zu fault(s) in %s\n", faults.Lines().size(), root.c_str());
    return 1;
  }
  std::printf("data ok: %s\n", root.c_str());
  return 0;
}

bool LoadDataRoster(const std::string& assetsDir, DataRoster& roster, DataFaults& faults, std::string* root) {
  bt::Engine engine(1);
  bt::Assets& assets = engine.Service<bt::Assets>();
  if (!assetsDir.empty()) assets.SetRoot(assetsDir);
  if (root) *root = assets.Root();
  return roster.LoadAll(assets, faults);
}
