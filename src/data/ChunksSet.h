// One map set: the chunk grid, the bots wanted and the round length.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ChunkLayout.h"

struct ChunksSet {
  /// Designer's label; the program does not read it.
  std::string Name;
  /// Lowest player level at which the set is available.
  int Level = 0;
  /// Grid columns, laid along world x.
  int Columns = 0;
  /// Grid lines, laid along world z.
  int Lines = 0;
  int BotsCount = 0;
  /// Round length [s].
  float RoundTime = 0.0f;
  /// The chunks' layouts, at least Columns x Lines entries; a null entry is an empty cell.
  std::vector<std::shared_ptr<const ChunkLayout>> Chunks;
};
