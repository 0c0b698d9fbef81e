// Data assets and the whole roster: the first line names one file of a scratch copy of the
// shipped assets (a data asset or a chunk layout, e.g. "data/RanksDatabase.json"), the rest
// replaces its text, and the roster loads as the game and `--check-data` load it. Loaded means
// no fault, and no fault means every asset is there; the file gets its shipped text back
// after each run. An input naming no such file is skipped.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "FuzzInput.h"
#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
  fs::path root;
  std::vector<std::string> files;  // below root: data/*.json, chunks/*.chunk
  std::vector<std::string> shipped;
  std::unique_ptr<bt::Engine> engine;
};

Scratch& State() {
  static Scratch scratch;
  return scratch;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  Scratch& s = State();
  s.root = fs::temp_directory_path() / ("beamtown-fuzz-roster-" + std::to_string(::getpid()));
  fs::remove_all(s.root);
  fs::copy(bt::Assets::DefaultRoot(), s.root, fs::copy_options::recursive);
  for (const char* folder : {"data", "chunks"}) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(s.root / folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) s.files.push_back(std::string(folder) + "/" + name);
  }
  for (const auto& file : s.files) s.shipped.push_back(Read(s.root / file));
  s.engine = std::make_unique<bt::Engine>();
  s.engine->Service<bt::Assets>().SetRoot(s.root.string());
  std::atexit([] { fs::remove_all(State().root); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = fuzz::Text(data, size);
  size_t newline = input.find('\n');
  if (newline == std::string::npos) return 0;
  Scratch& s = State();
  auto named = std::find(s.files.begin(), s.files.end(), input.substr(0, newline));
  if (named == s.files.end()) return 0;
  size_t pick = static_cast<size_t>(named - s.files.begin());
  Write(s.root / s.files[pick], input.substr(newline + 1));
  DataFaults faults;
  DataRoster roster;
  bool loaded = roster.LoadAll(s.engine->Service<bt::Assets>(), faults);
  fuzz::Require(loaded == faults.Empty(), "loaded exactly when no fault was found");
  if (loaded) {
    fuzz::Require(roster.ChunksDatabase && roster.RanksDatabase && roster.Sounds_Database && roster.UFO_Database,
                  "a loaded roster holds its assets");
    for (const ChunksSet& set : roster.ChunksDatabase->PlayerLevels)
      fuzz::Require(set.Columns >= 1 && set.Lines >= 1 && set.Columns <= 16 && set.Lines <= 16 &&
                        set.Chunks.size() >= static_cast<size_t>(set.Columns * set.Lines) && set.RoundTime > 0,
                    "every map set is a grid of sane size filled with chunks");
  }
  Write(s.root / s.files[pick], s.shipped[pick]);
  return 0;
}
