#include "Runners.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"
#include "world/TownTemplates.h"

namespace {

// Every image of the assets read as the window's texture loader reads it: a file it would
// refuse (damaged, or a header claiming more pixels than it takes) is a fault here too.
void CheckImages(const bt::Assets& assets, DataFaults& faults) {
  namespace fs = std::filesystem;
  std::vector<fs::path> images;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(assets.Root(), ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".png") images.push_back(it->path());
  std::sort(images.begin(), images.end());
  for (const fs::path& image : images) {
    std::string error;
    if (!bt::Bitmap::LoadPng(image.string(), &error)) faults.Add(error);
  }
}

}  // namespace

// Loads every data asset of the roster from the assets folder (or --assets DIR) and reports
// each fault on its own line; the game does not start on any of them.
int RunCheckData(const AppOptions& options) {
  DataFaults faults;
  DataRoster roster;
  std::string root;
  const bool loaded = LoadDataRoster(options.assetsDir, roster, faults, &root);
  // The environment's variants are named in the data and built by the town.
  if (roster.EnvironmentDatabase) TownTemplates::Resolve(*roster.EnvironmentDatabase, faults);
  bt::Engine engine(1);
  bt::Assets& assets = engine.Service<bt::Assets>();
  if (!options.assetsDir.empty()) assets.SetRoot(options.assetsDir);
  CheckImages(assets, faults);
  if (!loaded || !faults.Lines().empty()) {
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
