// The map sets of the town, ordered by the player level that unlocks them, and the choice of
// the set for the next map. Read from assets/data/ChunksDatabase.json; each chunk names a
// layout file assets/chunks/<name>.chunk.
#pragma once

#include <memory>
#include <vector>

#include "data/ChunksSet.h"
#include "data/DataReader.h"

namespace bt {
class Assets;
class Random;
}  // namespace bt

class ChunksDatabase {
 public:
  /// Ordered by ascending Level; the first entry is the fallback set.
  std::vector<ChunksSet> PlayerLevels;

  /// Chooses the set for the next map from the player level and the count of rounds played
  /// since the newest map was unlocked ("TryCountOnMap"), remembers and returns it.
  ChunksSet& GetChunksSet(int playerLevel, int tryCountOnMap, bt::Random& random);
  /// The chunk list of the remembered set, trimmed once (for the whole run) to Columns x Lines
  /// entries by removing entries at random.
  std::vector<std::shared_ptr<const ChunkLayout>>& GetChunks(bt::Random& random);
  /// The remembered set, or nullptr before the first choice.
  ChunksSet* ChosenSet();

  static std::unique_ptr<ChunksDatabase> Load(const bt::Assets& assets, DataFaults& faults);

 private:
  int _chunksSet = -1;  // index into PlayerLevels
};
