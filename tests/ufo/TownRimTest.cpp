// The town's rim as a player meets it: a saucer flown into an edge or a corner stays on the
// town, slides along an edge it meets at a slant, and a swipe away takes it off the rim at
// once (a corner never holds it).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "UfoWorld.h"
#include "data/ChunksDatabase.h"
#include "platform/input/Input.h"
#include "world/Chunks_Generator.h"

namespace {

using ufotest::UfoWorld;

constexpr float kStep = 1.0f / 64.0f;
constexpr float kSide = 2 * Chunks_Generator::kPitch;  // a town of 2 x 2 empty cells

struct RimCase {
  const char* name;
  bt::Vector3 into;  // the way flown into the rim (x, z)
};

// A town of 2 x 2 empty cells in the saucer's test round.
void BuildTown(UfoWorld& w, ChunksDatabase& db) {
  ChunksSet set;
  set.Columns = set.Lines = 2;
  set.BotsCount = 0;
  for (int i = 0; i < 4; ++i) set.Chunks.push_back(std::make_shared<ChunkLayout>());
  db.PlayerLevels.push_back(set);
  w.engine.GetScene().CreateEntity("Map")->AddBehaviour<Chunks_Generator>(&db);
}

struct TownRimSpawn : testing::Test {
  UfoWorld w;
  ChunksDatabase db;
  void SetUp() override { BuildTown(w, db); }
  void TearDown() override { Chunks_Generator::ChunksSet = ChunksSet{}; }
};

class TownRim : public testing::TestWithParam<RimCase> {
 protected:
  UfoWorld w;
  ChunksDatabase db;
  bt::Input& input = w.engine.Service<bt::Input>();
  bt::Entity* player = nullptr;

  void SetUp() override {
    BuildTown(w, db);
    player = w.Saucer(true, 2, {kSide / 2, 30, kSide / 2});
    w.Run(1);
    for (int i = 0; i < 500 && UfoWorld::Move(player)->moveState == MoveState::Arrive; ++i) w.Run(1);
    w.StartRound();
  }
  void TearDown() override { Chunks_Generator::ChunksSet = ChunksSet{}; }
  void Seconds(float s) { w.engine.RunFrames(static_cast<int>(s / kStep), kStep); }
  // Distance from the nearest side of the town.
  float FromRim() const {
    const bt::Vector3 p = player->Position();
    return std::min(std::min(p.x, kSide - p.x), std::min(p.z, kSide - p.z));
  }
};

TEST_P(TownRim, SwipeAwayLeavesTheRimWithinHalfASecond) {
  const bt::Vector3 into = GetParam().into.Normalized();
  Player_Input::Instance()->SetJoyDirection(into);
  Seconds(12.0f);  // across the town and pressed against its rim
  const bt::Vector3 held = player->Position();
  ASSERT_LT(FromRim(), 0.01f) << "reached the rim";
  Seconds(1.0f);
  EXPECT_LT(bt::Vector3::Distance(player->Position(), held), 0.01f) << "pressed straight in, it stays on the town";

  // A swipe of a twentieth of the short side straight back the way it came.
  const bt::Vector2 from{640, 360};
  input.FeedPointerDown(0, from);
  w.engine.RunFrames(1, kStep);
  for (int i = 1; i <= 9; ++i) {
    input.FeedPointerMove(0, from - bt::Vector2{into.x, into.z} * (36.0f * static_cast<float>(i) / 9.0f));
    w.engine.RunFrames(1, kStep);
  }
  input.FeedPointerUp(0, from - bt::Vector2{into.x, into.z} * 36.0f);
  w.engine.RunFrames(22, kStep);  // half a second since the finger came down
  EXPECT_GT(FromRim(), 1.0f) << "off the rim within 0.5 s";
}

class TownEdge : public TownRim {};

// Met at a slant, an edge keeps the part of the flight that runs along it.
TEST_P(TownEdge, SlantIntoItSlidesAlongIt) {
  const bt::Vector3 into = GetParam().into;
  Player_Input::Instance()->SetJoyDirection(into);
  Seconds(12.0f);
  const bt::Vector3 along{into.z, 0, -into.x};
  Player_Input::Instance()->SetJoyDirection((into + along).Normalized());
  const bt::Vector3 at = player->Position();
  Seconds(1.0f);
  const float moved = bt::Vector3::Dot(player->Position() - at, along);
  EXPECT_LT(FromRim(), 0.01f) << "still on the rim";
  EXPECT_GT(moved, 0.6f * UfoWorld::Move(player)->MoveSpeed()) << "slid along the edge at the speed of its part along it";
}

// A respawn point authored near the rim places the saucer a margin inside it.
TEST_F(TownRimSpawn, KeepsAMarginFromTheRim) {
  const float m = Chunks_Generator::kSpawnMargin;
  struct Case {
    bt::Vector3 point, placed;
  } cases[] = {
      {{70, 0, 70}, {70, 0, 70}},             // well inside: where it was authored
      {{6, 0, 70}, {m, 0, 70}},               // 6 units from the west rim
      {{140, 0, 2}, {kSide - m, 0, m}},       // in the south-east corner
      {{-5, 0, kSide + 3}, {m, 0, kSide - m}},  // outside the town
  };
  for (const Case& c : cases) EXPECT_EQ(Chunks_Generator::SpawnPlace(c.point), c.placed) << c.point.x << ", " << c.point.z;
}

std::string CaseName(const testing::TestParamInfo<RimCase>& info) { return info.param.name; }
const RimCase kEdges[] = {{"East", {1, 0, 0}}, {"West", {-1, 0, 0}}, {"North", {0, 0, 1}}, {"South", {0, 0, -1}}};
const RimCase kCorners[] = {{"NorthEast", {1, 0, 1}}, {"NorthWest", {-1, 0, 1}}, {"SouthEast", {1, 0, -1}}, {"SouthWest", {-1, 0, -1}}};

INSTANTIATE_TEST_SUITE_P(Edges, TownRim, testing::ValuesIn(kEdges), CaseName);
INSTANTIATE_TEST_SUITE_P(Corners, TownRim, testing::ValuesIn(kCorners), CaseName);
INSTANTIATE_TEST_SUITE_P(Edges, TownEdge, testing::ValuesIn(kEdges), CaseName);

}  // namespace
