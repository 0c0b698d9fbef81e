/*
 * Runs Chunks_Generator in a town scene and reads the map back as template names keyed by world
 * cell. BuildMap creates a root, lets the generator fill it with chunks, records them and destroys
 * the root, so one database can serve several maps in turn. The chosen set is also read from the
 * static Chunks_Generator::ChunksSet, after the map is gone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "TownFixture.h"
#include "data/ChunksDatabase.h"
#include "world/Chunks_Generator.h"

namespace {

std::shared_ptr<const ChunkLayout> EmptyLayout(std::string id) {
  auto layout = std::make_shared<ChunkLayout>();
  layout->Id = std::move(id);
  return layout;
}

std::string Numbered(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

class ChunksGeneratorTest : public TownTest {
 protected:
  // Builds a map from `db` under a fresh root and returns template name by world cell.
  std::map<std::pair<int, int>, std::string> BuildMap(ChunksDatabase& db) {
    bt::Entity* root = Make("Map");
    // The children are read with no frame run in between, so the chunks have to exist by the time
    // AddBehaviour returns.
    root->AddBehaviour<Chunks_Generator>(&db);
    std::map<std::pair<int, int>, std::string> cells;
    for (bt::Entity* chunk : root->Children()) {
      bt::Vector3 p = chunk->Position();
      EXPECT_EQ(p.y, 0.0f);
      cells[{static_cast<int>(p.x), static_cast<int>(p.z)}] = chunk->Name();
    }
    Scene().Destroy(root);
    Frames(1);
    return cells;
  }
};

ChunksSet GridSet(int columns, int lines, int templates) {
  ChunksSet set;
  set.Columns = columns;
  set.Lines = lines;
  set.BotsCount = 4;
  set.RoundTime = 95.0f;
  for (int i = 0; i < templates; ++i) set.Chunks.push_back(EmptyLayout(Numbered("t", i)));
  return set;
}

TEST_F(ChunksGeneratorTest, PlacesTheRemainingTemplatesColumnByColumnAndKeepsTheLayout) {
  ChunksDatabase db;
  db.PlayerLevels.push_back(GridSet(4, 4, 20));
  auto first = BuildMap(db);
  ASSERT_EQ(first.size(), 16u);
  // Read after BuildMap, because building trims the asset's own list from 20 entries to 16.
  const auto& kept = db.PlayerLevels[0].Chunks;
  for (int c = 0; c < 4; ++c)
    for (int l = 0; l < 4; ++l)
      EXPECT_EQ(first[std::make_pair(c * 72, l * 72)], "Chunk_" + kept[static_cast<size_t>(c * 4 + l)]->Id)
          << "column " << c << " line " << l;
  EXPECT_EQ(Chunks_Generator::ChunksSet.RoundTime, 95.0f) << "the round controller reads the map's length";
  EXPECT_EQ(Chunks_Generator::ChunksSet.BotsCount, 4);
  EXPECT_EQ(BuildMap(db), first) << "a second map of the same set shows the same layout";
}

TEST_F(ChunksGeneratorTest, EmptyEntryLeavesItsCellEmpty) {
  ChunksDatabase db;
  db.PlayerLevels.push_back(GridSet(2, 2, 4));
  db.PlayerLevels[0].Chunks[2] = nullptr;  // column 1, line 0
  auto cells = BuildMap(db);
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells.count(std::make_pair(72, 0)), 0u);
  EXPECT_EQ(cells[std::make_pair(72, 72)], "Chunk_t3");
}

}  // namespace
