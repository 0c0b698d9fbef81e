#include "data/ChunksDatabase.h"

#include <map>

#include "data/ChunkLayout.h"
#include "data/DataAsset.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"

namespace {
// From this player level on, a map that has been played is followed by a random older one.
constexpr int kRandomMapsFromLevel = 6;
// The sets below this index are used only while they are the newest available one.
constexpr size_t kFirstPooledSet = 2;
// Sane limits of a map set: a side of the grid in chunks, and the rival saucers of a round.
constexpr int kMaxGridSide = 16;
constexpr int kMaxBots = 50;
}  // namespace

ChunksSet& ChunksDatabase::GetChunksSet(int playerLevel, int tryCountOnMap, bt::Random& random) {
  size_t choice = 0;
  std::vector<size_t> pool;
  for (size_t i = 0; i < PlayerLevels.size(); ++i) {
    if (PlayerLevels[i].Level > playerLevel) break;
    choice = i;
    if (i >= kFirstPooledSet) pool.push_back(i);
  }
  // An empty pool (fewer than three sets available) keeps the newest available set.
  if (playerLevel >= kRandomMapsFromLevel && tryCountOnMap > 0 && !pool.empty())
    choice = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
  _chunksSet = static_cast<int>(choice);
  return PlayerLevels[choice];
}

ChunksSet* ChunksDatabase::ChosenSet() {
  if (_chunksSet < 0 || _chunksSet >= static_cast<int>(PlayerLevels.size())) return nullptr;
  return &PlayerLevels[static_cast<size_t>(_chunksSet)];
}

std::vector<std::shared_ptr<const ChunkLayout>>& ChunksDatabase::GetChunks(bt::Random& random) {
  ChunksSet* set = ChosenSet();
  if (!set) set = &PlayerLevels.front();
  // The trim acts on the asset's own list, so every later map of this set keeps the layout.
  size_t cells = static_cast<size_t>(set->Columns) * static_cast<size_t>(set->Lines);
  while (set->Chunks.size() > cells) {
    int index = random.Range(0, static_cast<int>(set->Chunks.size()));
    set->Chunks.erase(set->Chunks.begin() + index);
  }
  return set->Chunks;
}

std::unique_ptr<ChunksDatabase> ChunksDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  const std::string name = "ChunksDatabase";
  size_t faultsBefore = faults.Lines().size();
  nlohmann::json node = DataReader::Load(assets, name, faults);
  if (node.is_null()) return nullptr;
  DataReader root(node, DataReader::FileOf(name), "", faults);
  auto db = std::make_unique<ChunksDatabase>();
  std::map<std::string, std::shared_ptr<const ChunkLayout>> layouts;

  auto layoutOf = [&](const std::string& chunk, const DataReader& where) -> std::shared_ptr<const ChunkLayout> {
    if (auto it = layouts.find(chunk); it != layouts.end()) return it->second;
    std::string file = "chunks/" + chunk + ".chunk";
    std::string error;
    auto text = assets.ReadText(file, &error);
    std::shared_ptr<const ChunkLayout> layout;
    if (!text) where.Fail("chunk '" + chunk + "': " + error);
    else layout = ChunkLayout::Parse(*text, file, faults);
    layouts[chunk] = layout;
    return layout;
  };

  int previousLevel = -1;
  for (const DataReader& entry : root.Array("PlayerLevels", 1)) {
    ChunksSet set;
    set.Name = entry.OptionalString("Name", "");
    set.Level = entry.Int("Level");
    set.Columns = entry.Int("Columns");
    set.Lines = entry.Int("Lines");
    set.BotsCount = entry.Int("BotsCount");
    set.RoundTime = entry.Float("RoundTime");
    std::vector<std::string> chunks = entry.StringArray("Chunks");
    if (set.Level < previousLevel) entry.Fail("sets must be ordered by ascending Level", "Level");
    previousLevel = set.Level;
    auto gridSide = [&](int value, const char* key) {
      if (value >= 1 && value <= kMaxGridSide) return true;
      entry.Fail("must lie in 1 ... " + std::to_string(kMaxGridSide), key);
      return false;
    };
    bool columnsOk = gridSide(set.Columns, "Columns");
    bool gridOk = gridSide(set.Lines, "Lines") && columnsOk;
    if (set.BotsCount < 0 || set.BotsCount > kMaxBots)
      entry.Fail("must lie in 0 ... " + std::to_string(kMaxBots), "BotsCount");
    if (!(set.RoundTime > 0.0f)) entry.Fail("must be above 0", "RoundTime");
    if (gridOk && chunks.size() < static_cast<size_t>(set.Columns) * static_cast<size_t>(set.Lines))
      entry.Fail("holds " + std::to_string(chunks.size()) + " entries, fewer than Columns x Lines", "Chunks");
    for (const std::string& chunk : chunks) {
      if (chunk.empty()) {
        set.Chunks.push_back(nullptr);  // an empty cell
        continue;
      }
      if (!DataAsset::PlainName(entry, "Chunks", chunk)) continue;
      if (auto layout = layoutOf(chunk, entry)) set.Chunks.push_back(std::move(layout));
    }
    db->PlayerLevels.push_back(std::move(set));
  }
  if (faults.Lines().size() != faultsBefore) return nullptr;
  return db;
}
