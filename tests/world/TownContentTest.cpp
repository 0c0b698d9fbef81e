/*
 * Checks the authored town data, the chunk text parser and a full build of the largest town.
 * Loading, resolving and parsing report problems into a DataFaults object, whose text the
 * assertions print or search. The build test loads TownData into the engine before
 * TownScene::BuildTown, then inspects the chunks, the navigation data and the entities left after
 * a second of frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "TownFixture.h"
#include "boosters/BoosterParts.h"
#include "data/ChunkLayout.h"
#include "data/ChunksDatabase.h"
#include "data/EnvironmentDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/nav/NavigationWorld.h"
#include "world/BuildingCollider.h"
#include "world/Chunks_Generator.h"
#include "world/TownData.h"
#include "world/TownScene.h"
#include "world/TownTemplates.h"

namespace {

TEST(TownContent, AuthoredDataLoadsWithoutFaults) {
  bt::Engine engine;
  DataFaults faults;
  auto chunks = ChunksDatabase::Load(engine.Service<bt::Assets>(), faults);
  auto environment = EnvironmentDatabase::Load(engine.Service<bt::Assets>(), faults);
  // Both have to be present before going on, because the lines below dereference them.
  ASSERT_TRUE(chunks && environment) << faults.Text();
  // Resolving comes before the check for faults, so a variant name that the town does not know
  // fails the test as well.
  TownTemplates::Resolve(*environment, faults);
  ASSERT_TRUE(faults.Empty()) << faults.Text();
  ASSERT_GE(chunks->PlayerLevels.size(), 2u);
  const ChunksSet& first = chunks->PlayerLevels.front();
  const ChunksSet& last = chunks->PlayerLevels.back();
  EXPECT_EQ(first.Columns * first.Lines, 4) << "the first town is 2 x 2";
  EXPECT_EQ(last.Columns * last.Lines, 25) << "the largest town is 5 x 5";
  // Layouts are gathered by id, so one used in several sets counts once. Null entries are skipped,
  // as they stand for cells left empty on purpose.
  std::set<std::string> layouts;
  for (const ChunksSet& set : chunks->PlayerLevels) {
    EXPECT_GE(set.RoundTime, 90.0f);
    EXPECT_LE(set.RoundTime, 150.0f);
    for (const auto& layout : set.Chunks)
      if (layout) layouts.insert(layout->Id);
  }
  EXPECT_GE(layouts.size(), 8u) << "at least eight distinct chunk layouts";
}

struct BadLayout {
  const char* text;
  // Only part of the message: a row may pin down file and line, or just the wording that matters.
  const char* fault;
};

TEST(TownContent, LayoutFaultsNameTheFileLineAndWhatIsWrong) {
  const BadLayout cases[] = {
      {"road from=0,6 to=72,6", "no 'chunk id=...' line"},
      {"chunk id=a\nbuilding at=10,10 size=4,4 mass=3", "chunks/a.chunk: line 2: missing height="},
      {"chunk id=a\nplace type=Castle at=1,1", "line 2: type=Castle: expected House, Tree or FarmHouse"},
      {"chunk id=a\nprop kind=bench at=80,1", "line 2: at: outside the chunk (0..72)"},
      {"chunk id=a\nwalker kind=cow path=nowhere at=1,1", "line 2: path=nowhere: no such path above this line"},
      {"chunk id=a\nedge at=1,1 size=x", "line 2: size=x: expected two numbers as x,z"},
      {"chunk id=a\nrocket at=1,1", "line 2: unknown record 'rocket'"},
      {"chunk id=a\nwalker kind=car mover=Human at=1,1", "line 2: mover=Human: a car moves by WaypointMovement or Car_Movement"},
      {"chunk id=a\nplace type=Tree at=1,1 chance=120", "line 2: chance: expected a percentage 0..100"},
      // Non-finite numbers pass every range check, so the reader refuses them itself.
      {"chunk id=a\nplace type=Tree at=1,1 chance=nan", "line 2: chance=nan: expected a number"},
      {"chunk id=a\nprop kind=bench at=nan,1", "line 2: at=nan,1: expected two numbers as x,z"},
      {"chunk id=a\nroad from=0,6 to=72,6 width=inf", "line 2: width=inf: expected a number"},
      {"chunk id=a\nbuilding at=10,10 size=4,4 height=-infinity mass=3", "height=-infinity: expected a number"},
      {"chunk id=a\npath name=p points=1,1;nan,2", "line 2: points: 'nan,2' is not x,z"},
      // Whole numbers are checked before conversion: beyond int's range is a fault, not a value.
      {"chunk id=a\nbuilding at=10,10 size=4,4 height=6 mass=3e9", "line 2: mass: expected a whole number"},
      {"chunk id=a\nbuilding at=10,10 size=4,4 height=6 mass=2.5", "line 2: mass: expected a whole number"},
      {"chunk id=a\nwalker kind=cow at=1,1 cycle=-3e38", "line 2: cycle: expected a whole number"},
  };
  for (const BadLayout& c : cases) {
    // A fresh collector for each row keeps an earlier row's message from satisfying a later
    // search.
    DataFaults faults;
    // One bad record rejects the whole layout: the result is null, not a partly filled chunk.
    EXPECT_EQ(ChunkLayout::Parse(c.text, "chunks/a.chunk", faults), nullptr) << c.text;
    EXPECT_NE(faults.Text().find(c.fault), std::string::npos) << "got: " << faults.Text();
  }
}

// The largest town, built as the game scene builds it: chunks, street life and navigation.
TEST(TownContent, LargestTownBuildsWithNavigationAndFencedRim) {
  bt::Engine engine(5);
  DataFaults faults;
  TownData* data = TownData::Load(engine, faults);
  ASSERT_TRUE(data) << faults.Text();
  // This choice must land on the 5 x 5 set, which the 25 children below confirm.
  bt::Entity* map = TownScene::BuildTown(engine, Chunks_Generator::MapChoice{99, 0}, &BoosterParts::Instance());
  ASSERT_TRUE(map);
  EXPECT_EQ(map->ChildCount(), 25);
  auto& nav = engine.Service<bt::NavigationWorld>();
  ASSERT_TRUE(nav.HasData());
  // Five chunks of 72 make the town 360 wide, so 6 and 354 are both 6 in from the rim, at opposite
  // corners.
  bt::NavMeshPath path;
  // Corner to corner along the ring roads, round every building in between.
  EXPECT_TRUE(nav.CalculatePath({6, 0, 6}, {354, 0, 354}, bt::kAllAreas, path) && path.IsComplete());
  // BotsCount comes from the set chosen by the build, so this check is only meaningful after
  // BuildTown; there must be at least one respawn point per bot.
  EXPECT_GE(engine.GetScene().FindAllWithTag("Respawn").size(), static_cast<size_t>(Chunks_Generator::ChunksSet.BotsCount));
  // Edge blocks cancel out while frames run, so they are counted only after this.
  engine.RunFrames(60, 1.0f / 60.0f);
  // Blocks between two chunks removed each other; the rim keeps 5 blocks per side.
  size_t blocks = 0;
  for (auto& e : engine.GetScene().Entities())
    if (e->IsAlive() && e->Name() == "EndMapBlock") ++blocks;
  // Four sides of five chunks leave 20 blocks. More would mean walls left standing between chunks,
  // fewer a gap in the rim.
  EXPECT_EQ(blocks, 20u);
  EXPECT_FALSE(engine.GetScene().FindObjectsOfType<BuildingCollider>().empty());
}

}  // namespace
