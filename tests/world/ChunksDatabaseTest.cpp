/*
 * Exercises how ChunksDatabase chooses a set for a player level and how it trims the chosen set's
 * templates. The tests build small databases in memory, pass in a bt::Random with a fixed seed and
 * recognise a returned set by its index in PlayerLevels. GetChunks takes no level or set, so the
 * trim test calls GetChunksSet first to make the choice.
 */
#include <gtest/gtest.h>

#include <set>
#include <memory>
#include <string>

#include "data/ChunksDatabase.h"
#include "platform/core/Random.h"

namespace {

std::string Numbered(const char* prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

ChunksSet MakeSet(int level, int columns = 1, int lines = 1, int chunks = 1) {
  ChunksSet set;
  set.Name = Numbered("set", level);
  set.Level = level;
  set.Columns = columns;
  set.Lines = lines;
  for (int i = 0; i < chunks; ++i) {
    auto layout = std::make_shared<ChunkLayout>();
    layout->Id = Numbered("chunk", i);
    set.Chunks.push_back(layout);
  }
  return set;
}

// Sets unlocked at levels 0, 2, 3, 5, 6, 9 (indices 0..5).
ChunksDatabase Ladder() {
  ChunksDatabase db;
  for (int level : {0, 2, 3, 5, 6, 9}) db.PlayerLevels.push_back(MakeSet(level));
  return db;
}

int IndexOf(const ChunksDatabase& db, const ChunksSet& set) {
  // The subtraction is only defined for a reference into db.PlayerLevels itself; a copied set
  // would give a meaningless index.
  return static_cast<int>(&set - db.PlayerLevels.data());
}

struct Choice {
  int playerLevel;
  int tryCount;
  int expected;
};

TEST(ChunksDatabaseSetChoice, NewestAvailableSetWithoutRandomDraw) {
  // Level 3 unlocks the entries for 0, 2 and 3, so index 2 is newest; level 7 stops at the entry
  // for 6, index 4.
  const Choice cases[] = {
      {3, 5, 2},   // below level 6 the counter does not matter
      {7, 0, 4},   // a map just unlocked: the newest available set
      {0, 3, 0},   //
      {9, -2, 5},  // a counter below zero counts as zero
  };
  for (const Choice& c : cases) {
    ChunksDatabase db = Ladder();
    bt::Random random(1);
    ChunksSet& set = db.GetChunksSet(c.playerLevel, c.tryCount, random);
    EXPECT_EQ(IndexOf(db, set), c.expected) << "level " << c.playerLevel << " counter " << c.tryCount;
    EXPECT_EQ(db.ChosenSet(), &set);
  }
}

TEST(ChunksDatabaseSetChoice, FromLevelSixAPlayedMapIsFollowedByARandomOneFromIndexTwoUp) {
  ChunksDatabase db = Ladder();
  bt::Random random(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(IndexOf(db, db.GetChunksSet(7, 1, random)));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4})) << "every available set from index 2 up, and no other";
}

TEST(ChunksDatabaseSetChoice, FirstEntryUsedWhenNothingIsAvailable) {
  ChunksDatabase db;
  // Levels 1 and 2 both lie below the lowest entry, 4, so no set is unlocked in either call.
  for (int level : {4, 8}) db.PlayerLevels.push_back(MakeSet(level));
  bt::Random random(1);
  EXPECT_EQ(IndexOf(db, db.GetChunksSet(1, 0, random)), 0);
  EXPECT_EQ(IndexOf(db, db.GetChunksSet(2, 7, random)), 0);
}

TEST(ChunksDatabaseSetChoice, EmptyRandomPoolKeepsTheNewestSet) {
  ChunksDatabase db;
  // Level 8 unlocks both entries, but the random pool starts at index 2, so there is nothing to
  // draw from.
  for (int level : {0, 1}) db.PlayerLevels.push_back(MakeSet(level));
  bt::Random random(1);
  EXPECT_EQ(IndexOf(db, db.GetChunksSet(8, 4, random)), 1);
}

TEST(ChunksDatabaseTrim, TwentyTemplatesOnFourByFourKeepSixteenInListOrderOnce) {
  ChunksDatabase db;
  db.PlayerLevels.push_back(MakeSet(0, 4, 4, 20));
  bt::Random random(11);
  db.GetChunksSet(0, 0, random);
  std::vector<std::shared_ptr<const ChunkLayout>>& chunks = db.GetChunks(random);
  ASSERT_EQ(chunks.size(), 16u);
  int last = -1;
  for (const auto& layout : chunks) {
    // Ids are "chunk" plus a number, so skipping five characters leaves the original position.
    // Requiring a strict increase also rules out duplicates.
    int index = std::stoi(layout->Id.substr(5));
    EXPECT_GT(index, last) << "the remaining templates keep their order";
    last = index;
  }
  // Ids are copied out because chunks is a reference, and a second trim could change the list
  // behind it.
  std::vector<std::string> first;
  for (const auto& layout : chunks) first.push_back(layout->Id);
  std::vector<std::string> again;
  for (const auto& layout : db.GetChunks(random)) again.push_back(layout->Id);
  EXPECT_EQ(first, again) << "a set is trimmed once for the whole run";
  EXPECT_EQ(db.PlayerLevels[0].Chunks.size(), 16u) << "the trim acts on the asset's own list";
}

}  // namespace
