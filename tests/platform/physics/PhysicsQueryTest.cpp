/*
 * Pins down what overlap and ray queries return: which colliders, in which order, and how soon
 * changes show. The fixture builds named spheres and boxes in a fresh engine for each test, and
 * results are turned into entity names so that a failure reads plainly. Overlap results follow the
 * order in which colliders were enabled, ray results follow distance. Moved entities are followed
 * by a frame or SyncTransforms() before the next query.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Vector3;

class PhysicsQuery : public ::testing::Test {
 protected:
  bt::Entity* Sphere(const std::string& name, Vector3 at, float radius, int layer = 0) {
    bt::Entity* e = engine.GetScene().CreateEntity(name);
    e->SetPosition(at);
    e->SetLayer(layer);
    e->AddBehaviour<bt::SphereCollider>()->SetRadius(radius);
    return e;
  }
  bt::Entity* Box(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
    bt::Entity* e = engine.GetScene().CreateEntity(name);
    e->SetPosition(at);
    e->SetLayer(layer);
    e->AddBehaviour<bt::BoxCollider>()->SetSize(size);
    return e;
  }
  // Keeps the order of the results, so comparing names also checks ordering.
  static std::vector<std::string> Names(const std::vector<bt::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->GetEntity().Name());
    return out;
  }
  bt::Engine engine;
  // Must stay below `engine`: members are initialised in declaration order, and this reference is
  // taken from it.
  bt::PhysicsWorld& physics = engine.Service<bt::PhysicsWorld>();
};

TEST_F(PhysicsQuery, OverlapListsCollidersInTheOrderTheyWereEnabledWhereverTheyLie) {
  // Spread over several grid cells and created out of spatial order.
  Sphere("c", {30, 1, 3}, 1);
  Sphere("a", {-20, 1, -1}, 1);
  Box("b", {5, 1, 20}, {2, 2, 2});
  // At 300 it lies well outside the radius of 40, while the other three are about 20 to 30 from
  // the origin.
  Sphere("far", {300, 1, 0}, 1);
  auto first = Names(physics.OverlapSphere({0, 0, 0}, 40));
  EXPECT_EQ(first, (std::vector<std::string>{"c", "a", "b"}));
  // Moving things around (and back) keeps the order: it does not follow cells or buckets.
  bt::Entity* c = engine.GetScene().Find("c");
  // About 42.4 from the origin, so even with its radius of 1 the sphere is out of the query's
  // reach here. Coming back must not put it at the end of the list.
  c->SetPosition({-30, 1, -30});
  engine.Frame(0.02f);
  c->SetPosition({30, 1, 3});
  engine.Frame(0.02f);
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 40)), first);
  EXPECT_EQ(Names(physics.OverlapCapsule({0, 0, 0}, {0, 10, 0}, 40)), first);
}

TEST_F(PhysicsQuery, LayerMasksAndTriggerChoiceFilterResults) {
  Sphere("ground0", {0, 0, 0}, 1, 0);
  Sphere("items3", {1, 0, 0}, 1, 3);
  Sphere("ufo8", {0, 0, 1}, 1, 8);
  bt::Entity* trigger = Sphere("trigger3", {-1, 0, 0}, 1, 3);
  trigger->GetBehaviour<bt::SphereCollider>()->SetIsTrigger(true);
  struct Case {
    uint32_t mask;
    bt::QueryTriggers triggers;
    std::vector<std::string> expected;
  };
  // The four spheres sit at most 1 from the axis of a capsule of radius 2, so geometry never
  // excludes one and only the mask and the trigger choice decide. An empty mask finds nothing.
  const Case cases[] = {
      {bt::kAllLayers, bt::QueryTriggers::Collide, {"ground0", "items3", "ufo8", "trigger3"}},
      {bt::LayerMask::Of(3), bt::QueryTriggers::Collide, {"items3", "trigger3"}},
      {bt::LayerMask::Of(3), bt::QueryTriggers::Ignore, {"items3"}},
      {bt::LayerMask::Of(0) | bt::LayerMask::Of(8), bt::QueryTriggers::Collide, {"ground0", "ufo8"}},
      {0u, bt::QueryTriggers::Collide, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Names(physics.OverlapCapsule({0, -5, 0}, {0, 5, 0}, 2, c.mask, c.triggers)), c.expected) << c.mask;
}

TEST_F(PhysicsQuery, DisabledOrInactiveCollidersAreNotFound) {
  bt::Entity* a = Sphere("a", {0, 0, 0}, 1);
  bt::Entity* b = Sphere("b", {0, 0, 0}, 1);
  a->GetBehaviour<bt::SphereCollider>()->SetEnabled(false);
  b->SetActive(false);
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 5).empty());
  // Only the first sphere returns. The second stays inactive at the same spot and must remain
  // hidden.
  a->GetBehaviour<bt::SphereCollider>()->SetEnabled(true);
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 5)), (std::vector<std::string>{"a"}));
}

TEST_F(PhysicsQuery, RaycastGivesTheNearestHitWithPointAndNormal) {
  // The farther wall is created first, so a query that took the first match instead of the nearest
  // would fail.
  Box("far wall", {0, 5, 60}, {20, 10, 2});
  Box("near wall", {0, 5, 20}, {20, 10, 2});
  Sphere("beside", {10, 5, 10}, 1);
  Sphere("masked", {0, 5, 10}, 1, 5);
  bt::Ray ray{{0, 5, 0}, {0, 0, 1}};
  // Every layer but 5, which takes out the sphere standing in front of the walls.
  auto hit = physics.Raycast(ray, 1000.0f, ~bt::LayerMask::Of(5));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->GetEntity().Name(), "near wall");
  // The wall is centred at z 20 and 2 deep, so its front face is at 19. The normal points back
  // towards the ray's origin, hence -1 in z.
  EXPECT_NEAR(hit->distance, 19.0f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 19.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  // With every layer the masked sphere in front is the nearest.
  EXPECT_EQ(physics.Raycast(ray, 1000.0f)->GetEntity().Name(), "masked");
  // Too short to reach anything.
  EXPECT_FALSE(physics.Raycast(ray, 5.0f).has_value());

  // The hits come at 9, 19 and 59, the reverse of creation order, so the list must be sorted by
  // distance. The sphere at x 10 is 9 clear of the ray's path.
  auto all = physics.RaycastAll(ray, 1000.0f);
  std::vector<std::string> names;
  for (auto& h : all) names.push_back(h.GetEntity().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"masked", "near wall", "far wall"}));
}

TEST_F(PhysicsQuery, LongDiagonalRayCrossesManyCellsAndStillFindsTheNearest) {
  Sphere("second", {150, 0, 150}, 2);
  Sphere("first", {100, 0, 100}, 2);
  Box("ground", {180, -1, 180}, {400, 1, 400});  // covers every cell
  // The ray runs level at height 0.5 while the ground's top is at -0.5: the ground is a candidate
  // in the cells along the way but is never hit. The nearer sphere is met at about 139.5, the
  // other beyond 210.
  bt::Ray ray{{0, 0.5f, 0}, Vector3{1, 0, 1}.Normalized()};
  auto hit = physics.Raycast(ray, 1000.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->GetEntity().Name(), "first");
}

TEST_F(PhysicsQuery, ShapeChangesAreSeenAtOnceAndMovesAfterSync) {
  bt::Entity* e = Sphere("s", {0, 0, 0}, 1);
  EXPECT_TRUE(physics.OverlapSphere({3, 0, 0}, 1).empty());
  // With radius 1 the two spheres leave a gap of 1 at distance 3. With 2.5 the reach is 3.5, and
  // the query sees it without a sync.
  e->GetBehaviour<bt::SphereCollider>()->SetRadius(2.5f);
  EXPECT_EQ(physics.OverlapSphere({3, 0, 0}, 1).size(), 1u);
  e->SetPosition({100, 0, 0});
  // A changed position, unlike a changed radius, is synced here before it is queried.
  physics.SyncTransforms();
  EXPECT_TRUE(physics.OverlapSphere({3, 0, 0}, 1).empty());
  EXPECT_EQ(physics.OverlapSphere({100, 0, 0}, 1).size(), 1u);
}

TEST_F(PhysicsQuery, ColliderFollowsEntityScaleRotationAndCenter) {
  bt::Entity* e = engine.GetScene().CreateEntity("capsule");
  auto* capsule = e->AddBehaviour<bt::CapsuleCollider>();
  capsule->SetDirection(bt::CapsuleCollider::Z);
  capsule->SetHeight(10);
  capsule->SetRadius(0.5f);
  capsule->SetCenter({0, 2, 0});
  e->SetLocalScale({2, 2, 2});  // height 20, radius 1, centre 4 up
  e->SetRotation(bt::Quaternion::Euler(0, 90, 0));  // lies along x
  physics.SyncTransforms();
  // The turned capsule reaches x 10 at height 4, so this point is inside it. The same point along
  // z would be found only if the rotation were ignored.
  EXPECT_EQ(physics.OverlapSphere({9.5f, 4, 0}, 0.2f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({0, 4, 9.5f}, 0.2f).empty());
  // The scaled capsule's underside is at 4 - 1 = 3, above the query's reach of 2.5. An unscaled
  // centre at height 2 would bring it down to 1 and into the query.
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 2.5f).empty());
}

TEST_F(PhysicsQuery, BigCollidersComeOnceInAscendingOrderWhereverTheQueryLies) {
  // Big spheres cover many cells, and two cells of one collider can share a hash bucket.
  Sphere("r9", {0, 0, 0}, 9);
  Sphere("r20", {3, 0, -2}, 20);
  Sphere("r40", {-5, 0, 7}, 40);
  // The query lies inside all three spheres, its centre about 5.7, 7.3 and 11 from theirs.
  EXPECT_EQ(Names(physics.OverlapSphere({-4, 0, -4}, 1)), (std::vector<std::string>{"r9", "r20", "r40"}));
  bt::Random random(11);
  for (int i = 0; i < 400; ++i) {
    Vector3 at{random.Range(-45.0f, 45.0f), 0, random.Range(-45.0f, 45.0f)};
    auto found = physics.OverlapSphere(at, random.Range(0.5f, 12.0f));
    // Strictly less rejects a repeated collider as well as a wrong order. Results of none or one
    // pass without a check.
    for (size_t k = 1; k < found.size(); ++k)
      ASSERT_LT(found[k - 1]->Serial(), found[k]->Serial()) << "at " << at.x << ", " << at.z;
  }
}

}  // namespace
