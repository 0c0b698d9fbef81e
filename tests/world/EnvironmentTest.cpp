/*
 * Checks the dressing of the town: variants placed on points by chance, variant names bound to
 * builders, trees with one visible mesh and a detached stump, and edge blocks that remove each
 * other. An EnvironmentGenerator looks through its child entities and puts a variant under those
 * carrying EnvironmentGenerator_Child. That work happens in a frame after the behaviour is added,
 * so the tests assign the database and other references first and then run frames.
 */
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "data/EnvironmentDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/EndMapBlock.h"
#include "world/EnvironmentGenerator.h"
#include "world/EnvironmentGenerator_Child.h"
#include "world/Environment_SelectMesh.h"
#include "world/Environment_Tree.h"
#include "world/TownTemplates.h"

namespace {

EnvironmentDatabase TwoHouses() {
  EnvironmentDatabase db;
  LevelEnvironment houses;
  houses.Type = EnvironmentType::House;
  // The builders do nothing, yet a placed variant still counts as a child of its point, because
  // the entity exists apart from what its builder adds.
  houses.Templates = {{"HouseA", [](bt::Entity&) {}}, {"HouseB", [](bt::Entity&) {}}};
  db.environment.push_back(houses);
  return db;
}

// Builds one placement point `builds` times and counts how often it received a variant.
int Placements(bt::Engine& engine, const EnvironmentDatabase& db, float chance, int builds) {
  int placed = 0;
  for (int i = 0; i < builds; ++i) {
    bt::Entity* generator = engine.GetScene().CreateEntity("Environment");
    bt::Entity* point = engine.GetScene().CreateEntity("Point", generator);
    point->AddBehaviour<EnvironmentGenerator_Child>(EnvironmentType::House, chance);
    // The database pointer has to be set before the next frame, in which the generator does its
    // placing.
    generator->AddBehaviour<EnvironmentGenerator>()->environmentDatabase = &db;
    engine.RunFrames(1);
    // A point holds at most one variant, so each build adds 0 or 1 to the total.
    placed += point->ChildCount();
    engine.GetScene().Destroy(generator);
  }
  return placed;
}

class EnvironmentTest : public TownTest {};

TEST_F(EnvironmentTest, SpawnChanceIsAPercentageAgainstADrawFromZeroTo99) {
  EnvironmentDatabase db = TwoHouses();
  EXPECT_EQ(Placements(engine, db, 100.0f, 200), 200);
  // A draw places a variant when it is not above the chance. With chance 0 only the draw 0 passes,
  // about 20 times in 2000; the bounds 8 and 35 leave room for random spread.
  int none = Placements(engine, db, 0.0f, 2000);
  EXPECT_GE(none, 8) << "a chance of 0 still places about once in 100";
  EXPECT_LE(none, 35);
  // The draws 0 to 50 pass, which is 51 values out of 100, hence 2000 * 0.51 = 1020.
  int half = Placements(engine, db, 50.0f, 2000);
  EXPECT_NEAR(half, 1020, 90) << "a chance of 50 places 51 times in 100";
}

TEST_F(EnvironmentTest, VariantIsPlacedAtThePointsPoseAsItsChildInChildOrder) {
  EnvironmentDatabase db = TwoHouses();
  bt::Entity* generator = Make("Environment", {100, 0, 0});
  std::vector<bt::Entity*> points;
  for (int i = 0; i < 3; ++i) {
    bt::Entity* p = Make("Point", {100.0f + 10.0f * static_cast<float>(i), 0, 5}, generator);
    // The turn of 90 degrees makes a variant left at the default rotation fail the check below.
    p->SetRotation(bt::Quaternion::Euler(0, 90, 0));
    p->AddBehaviour<EnvironmentGenerator_Child>(EnvironmentType::House, 100.0f);
    points.push_back(p);
  }
  Make("NotAPoint", {}, generator);  // a child without the behaviour is passed over
  generator->AddBehaviour<EnvironmentGenerator>()->environmentDatabase = &db;
  Frames(1);
  for (bt::Entity* p : points) {
    ASSERT_EQ(p->ChildCount(), 1);
    EXPECT_LT(bt::Vector3::Distance(p->Child(0)->Position(), p->Position()), 1e-3f);
    EXPECT_NEAR(p->Child(0)->EulerAngles().y, 90.0f, 1e-3f);
  }
  // Takes the placed variants away again while leaving the points; the frame after it lets the
  // removal finish before the children are counted.
  generator->GetBehaviour<EnvironmentGenerator>()->EditorDestroy();
  Frames(1);
  for (bt::Entity* p : points) EXPECT_EQ(p->ChildCount(), 0);
}

// The data names the variants; the town binds the names it knows and reports the others, whose
// points then stay empty.
TEST_F(EnvironmentTest, ResolveBindsKnownNamesAndReportsUnknownOnes) {
  EnvironmentDatabase db;
  LevelEnvironment trees;
  trees.Type = EnvironmentType::Tree;
  // The builders start out empty, so one that tests true afterwards can only have been bound by
  // Resolve.
  trees.Templates = {{"tree_oak", {}}, {"tree_pine", {}}};
  LevelEnvironment houses;
  houses.Type = EnvironmentType::House;
  houses.Templates = {{"castle", {}}};
  db.environment = {trees, houses};
  DataFaults faults;
  TownTemplates::Resolve(db, faults);
  EXPECT_TRUE(db.environment[0].Templates[0].build && db.environment[0].Templates[1].build);
  EXPECT_FALSE(db.environment[1].Templates[0].build);
  ASSERT_EQ(faults.Lines().size(), 1u);
  EXPECT_EQ(faults.Lines()[0],
            "data/EnvironmentDatabase.json: environment[1].Templates: no town template named 'castle'");
  // The placement point asks for a House, and the only House variant is the unbound 'castle', so
  // even a chance of 100 places nothing.
  EXPECT_EQ(Placements(engine, db, 100.0f, 3), 0) << "an unknown variant is never placed";
}

TEST_F(EnvironmentTest, SelectMeshShowsExactlyOne) {
  bt::Entity* e = Make("Tree");
  auto* select = e->AddBehaviour<Environment_SelectMesh>();
  for (int i = 0; i < 3; ++i) select->Meshes.emplace_back(Make("Look", {}, e));
  Frames(1);
  int shown = 0;
  for (auto& m : select->Meshes) shown += m->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(EnvironmentTest, StumpMovesToTheTreesGrandparentAndStaysWhenTheTreeGoes) {
  bt::Entity* generator = Make("Environment");
  bt::Entity* point = Make("Point", {5, 0, 5}, generator);
  // The chain is generator, point, tree, stump. Once the stump hangs under the generator,
  // destroying the tree no longer takes it along.
  bt::Entity* tree = Make("Tree", {5, 0, 5}, point);
  bt::Entity* stump = Make("Stump", {5, 0.2f, 5}, tree);
  tree->AddBehaviour<Environment_Tree>()->Stump = stump;
  bt::Entity* bare = Make("BareTree", {}, point);
  bare->AddBehaviour<Environment_Tree>();  // no stump: skipped
  Frames(1);
  EXPECT_EQ(stump->Parent(), generator);
  // The world position must survive the change of parent.
  EXPECT_EQ(stump->Position(), (bt::Vector3{5, 0.2f, 5}));
  // A bt::Ref tests false once its entity is gone, so it can tell whether the stump outlived the
  // tree, which a raw pointer could not.
  bt::Ref<bt::Entity> kept = stump;
  Scene().Destroy(tree);
  Frames(1);
  EXPECT_TRUE(kept);
}

bt::Entity* Block(bt::Engine& engine, bt::Vector3 at) {
  bt::Entity* e = engine.GetScene().CreateEntity("EndMapBlock");
  e->SetPosition(at);
  // Blocks are 2 wide in x. Centred at 0, 0.5 and 2.3 they span -1..1, -0.5..1.5 and 1.3..3.3, so
  // c overlaps b by 0.2 and misses a by 0.3. All three must go, which means b still counts as c's
  // neighbour although b is itself being removed.
  e->AddBehaviour<bt::BoxCollider>()->SetSize({2, 2, 20});
  e->AddBehaviour<bt::Rigidbody>();
  e->AddBehaviour<EndMapBlock>();
  return e;
}

TEST_F(EnvironmentTest, EdgeBlocksTouchingEachOtherGoAndALoneOneSettlesAsAStaticWall) {
  bt::Ref<bt::Entity> a = Block(engine, {0, 1, 0});
  bt::Ref<bt::Entity> b = Block(engine, {0.5f, 1, 0});
  bt::Ref<bt::Entity> c = Block(engine, {2.3f, 1, 0});  // reaches into b only
  bt::Ref<bt::Entity> lone = Block(engine, {50, 1, 0});
  // Gone in their first frame, before it is drawn.
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  ASSERT_TRUE(lone);
  // The lone block needs time to settle: it then drops its Rigidbody and EndMapBlock and keeps
  // only the collider.
  Frames(60);
  EXPECT_EQ(lone->GetBehaviour<bt::Rigidbody>(), nullptr);
  EXPECT_EQ(lone->GetBehaviour<EndMapBlock>(), nullptr);
  EXPECT_NE(lone->GetBehaviour<bt::BoxCollider>(), nullptr) << "stays as a static collider";
}

}  // namespace
