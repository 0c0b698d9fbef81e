/*
 * Builds walkable data for a small map and checks path finding, nearest-point queries, rays,
 * moving agents and the layout cache against it. The fixture makes one layout before each of its
 * tests, and queries and agents then share the engine's navigation service. Expected edges lie one
 * agent radius in from the ground's border and out from the block, with a tolerance of a few
 * cells. The last test starts from scene colliders instead and checks what the surface collects
 * before it builds.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Vector3;

// A 60 x 60 ground with one 20 x 20 block in the middle (x, z from 20 to 40).
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    bt::NavBuildInput input;
    input.groundMin = {0, 0, 0};
    input.groundMax = {60, 0, 60};
    // An obstacle is given by its centre and half extents, so 30 plus or minus 10 covers 20 to 40
    // on x and z, and the height runs from 0 to 10.
    input.obstacles.push_back({{30, 5, 30}, {10, 5, 10}, bt::Quaternion::Identity()});
    ASSERT_TRUE(nav.Build(input));
    radius = nav.Settings().agentRadius;
    cell = nav.Settings().cellSize;
  }
  // The comparisons are strict, so a point exactly on a face counts as outside.
  static bool InsideBlock(Vector3 p) { return p.x > 20 && p.x < 40 && p.z > 20 && p.z < 40; }

  bt::Engine engine;
  // Must stay below the engine, because members are initialised in this order and the reference
  // comes from it.
  bt::NavigationWorld& nav = engine.Service<bt::NavigationWorld>();
  float radius = 0;
  float cell = 0;
};

TEST_F(Navigation, PathAroundAnObstacleIsLongerThanTheStraightLineAndComplete) {
  bt::NavMeshPath path;
  Vector3 from{30, 0, 5}, to{30, 0, 55};
  ASSERT_TRUE(nav.CalculatePath(from, to, bt::kAllAreas, path));
  EXPECT_TRUE(path.IsComplete());
  // The straight line at x = 30 crosses the block, so a valid path needs at least one bend between
  // its two ends.
  ASSERT_GE(path.corners.size(), 3u);
  // The straight line is 50 units. Hugging two corners of the block takes about 18 + 20 + 18 = 56,
  // and the clearance adds a little, so the result falls between 55 and 80.
  EXPECT_GT(path.Length(), Vector3::Distance(from, to) + 5.0f);
  EXPECT_LT(path.Length(), 80.0f) << "it goes round the block, not round the map";
  EXPECT_NEAR(path.corners.back().x, to.x, 0.01f);
  EXPECT_NEAR(path.corners.back().z, to.z, 0.01f);
  // Corners may all lie outside while a segment between them cuts through the block, so points
  // along each segment are tested as well.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0; t <= 1.0f; t += 0.05f)
      EXPECT_FALSE(InsideBlock(Vector3::Lerp(path.corners[i - 1], path.corners[i], t)));
  // A path asked from the air (a flying agent) is the same.
  bt::NavMeshPath high;
  ASSERT_TRUE(nav.CalculatePath(from + Vector3{0, 12, 0}, to, bt::kAllAreas, high));
  EXPECT_NEAR(high.Length(), path.Length(), 0.01f);
}

TEST_F(Navigation, PathIntoAnObstacleIsPartialAndOffTheDataIsInvalid) {
  bt::NavMeshPath path;
  // An unreachable goal still returns true: the path leads as near as it can and the status tells
  // that it is partial.
  ASSERT_TRUE(nav.CalculatePath({30, 0, 5}, {30, 0, 30}, bt::kAllAreas, path));
  EXPECT_FALSE(path.IsComplete());
  EXPECT_EQ(path.status, bt::NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_FALSE(InsideBlock(path.corners.back()));
  // A start off the data gives no path at all.
  EXPECT_FALSE(nav.CalculatePath({30, 0, 30}, {5, 0, 5}, bt::kAllAreas, path));
  // The path object still held the partial result from above, so a failed call has to clear its
  // corners as well as set the status.
  EXPECT_EQ(path.status, bt::NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  // A point within the clearance next to the block still counts as reached.
  ASSERT_TRUE(nav.CalculatePath({30, 0, 5}, {30, 0, 19.5f}, bt::kAllAreas, path));
  EXPECT_TRUE(path.IsComplete());
}

TEST_F(Navigation, NearestPointIsFoundWithinTheRadiusAndNotBeyond) {
  struct Case {
    Vector3 p;
    float maxDistance;
    bool found;
  };
  // The block's centre is 10 units plus the clearance from the nearest walkable point.
  const Case cases[] = {
      {{30, 0, 30}, 15.0f, true},
      {{30, 0, 30}, 8.0f, false},
      {{30, 0, 10}, 0.5f, true},   // already on the data
      {{30, 2.5f, 10}, 2.0f, false},  // too high above it
      {{30, 2.5f, 10}, 3.0f, true},
      {{-10, 0, 10}, 3.0f, false},  // off the ground
      {{-10, 0, 10}, 12.0f, true},
  };
  // Height counts as well as ground distance: a point 2.5 above walkable ground is missed with a
  // limit of 2 and found with 3. From x = -10 the data starts 10 units plus the clearance away, so
  // 3 is too short and 12 is enough.
  for (const auto& c : cases) {
    auto hit = nav.SamplePosition(c.p, c.maxDistance, bt::kAllAreas);
    EXPECT_EQ(hit.has_value(), c.found) << c.p.ToString() << " within " << c.maxDistance;
    if (hit) {
      EXPECT_LE(hit->distance, c.maxDistance);
      EXPECT_FALSE(InsideBlock(hit->position));
    }
  }
  EXPECT_FALSE(nav.SamplePosition({30, 0, 10}, 5.0f, 0u).has_value()) << "an empty area mask finds nothing";
}

TEST_F(Navigation, RayAlongTheDataIsBlockedAtItsEdgeAndByObstacles) {
  // Raycast returns true when something blocks the ray. The hit position is filled in either way
  // and holds the end point when the lane is clear.
  bt::NavMeshHit hit;
  // Toward the map edge at z = 0: blocked where the data ends, the clearance inside it.
  EXPECT_TRUE(nav.Raycast({30, 0, 5}, {30, 0, -20}, bt::kWalkableAreaMask, hit));
  EXPECT_NEAR(hit.position.z, radius, 2 * cell);
  // The ray starts at z = 5 and stops at z = radius, which leaves 5 - radius travelled.
  EXPECT_NEAR(hit.distance, 5.0f - radius, 2 * cell);
  // Toward the block.
  EXPECT_TRUE(nav.Raycast({30, 0, 5}, {30, 0, 35}, bt::kWalkableAreaMask, hit));
  EXPECT_NEAR(hit.position.z, 20.0f - radius, 2 * cell);
  // Along a clear lane: reaches the end.
  EXPECT_FALSE(nav.Raycast({8, 0, 5}, {8, 0, 50}, bt::kWalkableAreaMask, hit));
  EXPECT_NEAR(hit.position.z, 50.0f, 1e-3f);
  // From off the data: blocked at once.
  EXPECT_TRUE(nav.Raycast({30, 0, 30}, {30, 0, 50}, bt::kWalkableAreaMask, hit));
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(Navigation, AgentReachesItsDestinationAroundTheBlockAtItsHoverHeight) {
  bt::Entity* bot = engine.GetScene().CreateEntity("bot");
  bot->SetPosition({30, 3, 5});
  auto* agent = bot->AddBehaviour<bt::NavAgent>();
  // The offset equals the starting height, so the agent counts as on the data while hovering 3
  // units above it, and it should keep that height to the end.
  agent->SetBaseOffset(3);
  agent->SetSpeed(10);
  EXPECT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({30, 0, 55}));
  bool wentThrough = false;
  // Twelve seconds at 10 units per second allow 120 units, about twice the way round the block, so
  // an agent that gets stuck ends the loop and fails the position checks.
  for (int frame = 0; frame < 60 * 12 && agent->RemainingDistance() > 0.01f; ++frame) {
    engine.Frame(1.0f / 60.0f);
    // Accumulated over the frames, because the final position alone would not show a shortcut
    // through the block.
    wentThrough |= InsideBlock(bot->Position());
  }
  EXPECT_FALSE(wentThrough);
  EXPECT_NEAR(bot->Position().x, 30.0f, 0.05f);
  EXPECT_NEAR(bot->Position().z, 55.0f, 0.05f);
  EXPECT_NEAR(bot->Position().y, 3.0f, 1e-3f);
  engine.RunFrames(5);
  EXPECT_EQ(agent->Velocity(), Vector3::Zero()) << "arrived: it stands";
}

TEST_F(Navigation, AgentVelocitySetDirectlyWinsAndDisabledAgentIsOffTheData) {
  bt::Entity* bot = engine.GetScene().CreateEntity("bot");
  bot->SetPosition({10, 0, 10});
  auto* agent = bot->AddBehaviour<bt::NavAgent>();
  ASSERT_TRUE(agent->SetDestination({50, 0, 10}));
  // The destination lies along x but this velocity points along z. An unchanged x and a z of about
  // 10 + 6 after 60 frames show that the set velocity replaced the steering.
  agent->SetVelocity({0, 0, 6});
  engine.RunFrames(60);
  EXPECT_NEAR(bot->Position().x, 10.0f, 0.01f);
  EXPECT_NEAR(bot->Position().z, 16.0f, 0.2f);
  // Pushed toward the edge, it slides along the data and stops at it.
  agent->SetVelocity({-20, 0, 0});
  engine.RunFrames(60);
  // At 20 units per second the agent would have left the ground well before 60 frames, so it is
  // the edge that holds it at one radius from x = 0.
  EXPECT_NEAR(bot->Position().x, radius, 2 * cell);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  Vector3 still = bot->Position();
  engine.RunFrames(10);
  EXPECT_EQ(bot->Position(), still);
  EXPECT_FALSE(agent->SetDestination({50, 0, 50}));
}

TEST_F(Navigation, SameLayoutIsTakenFromTheCache) {
  // The build in SetUp has already stored one layout.
  EXPECT_EQ(nav.CachedLayouts(), 1u);
  bt::NavBuildInput input;
  input.groundMin = {0, 0, 0};
  input.groundMax = {60, 0, 60};
  input.obstacles.push_back({{30, 5, 30}, {10, 5, 10}, bt::Quaternion::Identity()});
  // Read before the rebuild, since a build answered from the cache must still raise the version.
  uint32_t version = nav.DataVersion();
  ASSERT_TRUE(nav.Build(input));
  EXPECT_EQ(nav.CachedLayouts(), 1u);
  EXPECT_GT(nav.DataVersion(), version) << "agents place themselves again all the same";
  input.obstacles.clear();
  ASSERT_TRUE(nav.Build(input));
  EXPECT_EQ(nav.CachedLayouts(), 2u);
  bt::NavMeshPath path;
  ASSERT_TRUE(nav.CalculatePath({30, 0, 5}, {30, 0, 55}, bt::kAllAreas, path));
  EXPECT_NEAR(path.Length(), 50.0f, 0.01f) << "no block in the new layout";
}

TEST(NavMeshSurface, CollectsStandingObstaclesOfItsLayersOnly) {
  bt::Engine engine;
  auto& scene = engine.GetScene();
  bt::Entity* root = scene.CreateEntity("map");
  // Sizes here are full extents, whereas the collected obstacles use half extents. The boxes
  // become children of the root that later gets the surface.
  auto box = [&](const char* name, Vector3 at, Vector3 size, int layer) {
    bt::Entity* e = scene.CreateEntity(name, root);
    e->SetPosition(at);
    e->SetLayer(layer);
    e->AddBehaviour<bt::BoxCollider>()->SetSize(size);
    return e;
  };
  box("ground", {30, -0.5f, 30}, {60, 1, 60}, 0);      // flat: walkable, not an obstacle
  box("house", {30, 5, 30}, {20, 10, 20}, 1);
  box("cloud", {10, 30, 10}, {5, 2, 5}, 1);            // floats above the obstacle height
  box("other layer", {10, 1, 50}, {4, 2, 4}, 2);
  bt::Entity* person = box("person", {50, 1, 50}, {1, 2, 1}, 1);
  person->AddBehaviour<bt::Rigidbody>();               // moving bodies never block
  bt::Entity* turned = box("turned", {50, 5, 10}, {6, 10, 2}, 1);
  turned->SetRotation(bt::Quaternion::Euler(0, 30, 0));
  auto* surface = root->AddBehaviour<bt::NavMeshSurface>();
  surface->SetObstacleLayers(bt::LayerMask::Of(1));

  bt::NavBuildInput input = surface->CollectInput();
  // The house and the turned box remain. The cloud's underside is at 29, the person has a rigid
  // body, and the other box is on layer 2.
  ASSERT_EQ(input.obstacles.size(), 2u);
  EXPECT_EQ(input.obstacles[0].center, (Vector3{30, 5, 30}));
  // The rotation is passed on as it is, so a turned obstacle is not widened to an axis-aligned
  // box.
  EXPECT_EQ(input.obstacles[1].rotation, turned->Rotation());
  // The bounds match the ground box, 30 - 30 and 30 + 30, although its layer is outside the
  // obstacle mask.
  EXPECT_NEAR(input.groundMin.x, 0.0f, 1e-4f);
  EXPECT_NEAR(input.groundMax.z, 60.0f, 1e-4f);
  ASSERT_TRUE(surface->BuildNavMesh());
  auto& nav = engine.Service<bt::NavigationWorld>();
  // The nearest side of the house is 10 units from its centre, so a radius of 5 finds nothing.
  EXPECT_FALSE(nav.SamplePosition({30, 0, 30}, 5.0f, bt::kAllAreas).has_value());
  // The box standing here is on an ignored layer, so the ground beneath it stays walkable.
  EXPECT_TRUE(nav.SamplePosition({10, 0, 50}, 0.5f, bt::kAllAreas).has_value());
}

}  // namespace
