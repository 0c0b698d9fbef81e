/*
 * Places single town objects in the TownTest scene, steps it frame by frame and checks how they
 * sink, fade, move, turn and freeze. A default frame is a sixtieth of a second, so the frame
 * counts stand for times: 60 frames are one second. The building tests share a helper that builds
 * a complete building, lets it set itself up for one frame and then replaces its tuning. Objects
 * that remove themselves are watched through bt::Ref, which turns false when the entity is gone.
 */
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "world/AbductedItem.h"
#include "world/BuildingCollider.h"
#include "world/Enviroment_PhysicsOptimizer.h"
#include "world/MoveMe.h"
#include "world/ObjectRotator.h"
#include "world/RotateMe.h"
#include "world/StreetTemplates.h"
#include "world/TownInputs.h"

namespace {

class BuildingsTest : public TownTest {
 protected:
  // The pointers are plain ones and dangle after the building has removed itself, so tests that
  // wait for this keep a bt::Ref to the entity as well.
  struct Building {
    bt::Entity* entity;
    BuildingCollider* collider;
    AbductedItem* item;
  };
  // The item, body, box and model are in place before BuildingCollider is added. Tuning set before
  // the first frame would be lost, because the set-up in that frame writes the height.
  Building MakeBuilding(float timerDestroy, float height) {
    bt::Entity* e = Make("Building", {10, 0, 10});
    auto* item = e->AddBehaviour<AbductedItem>(AbductedItemType::building, 4);
    e->AddBehaviour<bt::Rigidbody>()->SetIsKinematic(true);
    e->AddBehaviour<bt::BoxCollider>()->SetSize({4, 8, 4});
    bt::Entity* model = Make("Model", {10, 4, 10}, e);
    model->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(bt::PrimitiveType::Box);
    auto* b = e->AddBehaviour<BuildingCollider>();
    Frames(1);  // set-up when first enabled; the test then fixes the tuning
    // Kept before the height is overwritten below, so that a test can check what the set-up worked
    // out.
    setUpHeight = b->height;
    b->Human = {"Thrown", [](bt::Entity& person) {
                  person.SetTag("Thrown");
                  person.AddBehaviour<bt::Rigidbody>()->SetUseGravity(false);
                }};
    b->VFX = {"Dust", [](bt::Entity&) {}};
    b->_timerDestroy = timerDestroy;
    b->height = height;
    return {e, b, item};
  }
  size_t Thrown() { return Scene().FindAllWithTag("Thrown").size(); }
  float setUpHeight = 0.0f;
};

TEST_F(BuildingsTest, SetUpReadsTheSinkingDepthFromTheFlightHeightOfMassPlusOne) {
  // The height of 0 passed here replaces the building's own only after setUpHeight was taken, so
  // it does not touch the result.
  MakeBuilding(3.0f, 0.0f);
  EXPECT_FLOAT_EQ(setUpHeight, TownInputs::HightChange(5)) << "mass 4: the flight height of level 5";
}

TEST_F(BuildingsTest, DestroyedOverThreeSecondsSinksInOneAndThrowsPeopleEveryPointOneFive) {
  Building b = MakeBuilding(3.0f, 8.0f);
  bt::Ref<bt::Entity> building = b.entity;
  b.collider->DestroyBuilding();
  EXPECT_TRUE(b.item->IsAbducted()) << "no saucer takes it and no bot aims at it any more";
  EXPECT_TRUE(b.entity->GetBehaviour<bt::Rigidbody>()->IsKinematic());
  // Nine frames bring the time just up to the interval, with nobody thrown yet. The three that
  // follow take it clearly past.
  Frames(9);  // 0.15 s
  EXPECT_EQ(Thrown(), 0u);
  Frames(3);
  EXPECT_EQ(Thrown(), 1u) << "the first person after about 0.15 s";
  // 72 frames, or 1.2 s, have passed. The sinking took the first second, so the building is at its
  // full depth of 8.
  Frames(60);  // 1.2 s
  ASSERT_TRUE(building);
  // At the lowest point, give or take the shake (it drifts toward -x and -z by 4 units/s).
  EXPECT_NEAR(building->Position().y, -8.0f, 1e-3f);
  // 172 frames in total. An interval of 0.15 s lasts 9 or 10 whole frames, which gives about 19 or
  // 17 people and explains the range allowed below.
  Frames(100);  // 2.87 s
  EXPECT_TRUE(building) << "still shaking at the bottom";
  size_t thrown = Thrown();
  EXPECT_GE(thrown, 16u);
  EXPECT_LE(thrown, 19u) << "one person roughly every 0.15 s";
  // 182 frames are 3.03 s, just past the destruction time.
  Frames(10);
  EXPECT_FALSE(building) << "removed after 3 s";
}

// Sinking to the full depth of 8 takes one second, but the building is removed after half a
// second, so it gets to about -4.
TEST_F(BuildingsTest, ShortDestructionSinksOnlyHalfway) {
  Building b = MakeBuilding(0.5f, 8.0f);
  bt::Ref<bt::Entity> building = b.entity;
  float lowest = 0.0f;
  b.collider->DestroyBuilding();
  for (int i = 0; i < 40 && building; ++i) {
    // Read before the frame is run, since the building may be gone afterwards. The last frame's
    // sinking, about 8 / 60 = 0.13, can be missed, and the tolerance of 0.2 covers it.
    lowest = std::min(lowest, building->Position().y);
    Frames(1);
  }
  EXPECT_FALSE(building);
  EXPECT_NEAR(lowest, -4.0f, 0.2f);
}

// A hide fades over a quarter second into the see-through look and a show fades back into the
// building's own; a second hide in between does not save the see-through look as its own.
TEST_F(BuildingsTest, HidingFadesToSeeThroughAndShowFadesItsOwnLookBack) {
  Building b = MakeBuilding(3.0f, 8.0f);
  auto* renderer = b.entity->GetBehaviourInChildren<bt::MeshRenderer>();
  // Holds the original material itself, so that later comparisons are by identity and not by look.
  auto own = renderer->GetMaterial();
  auto glass = std::make_shared<bt::Material>();
  glass->transparent = true;
  glass->color.a = 0.25f;
  b.collider->_transparentMaterial = glass;
  b.collider->ChangeMat(true);
  Frames(1);
  // Comes when the renderer already shows a blend. Saving the current look at this point would
  // lose the building's own.
  b.collider->ChangeMat(true);
  // Six frames after the first hide are 0.1 s of the quarter-second fade, so the renderer shows a
  // third material with an alpha between 0.25 and 1.
  Frames(5);
  const auto& halfway = renderer->GetMaterial();
  EXPECT_TRUE(halfway != own && halfway != glass && halfway->transparent) << "between the two looks";
  EXPECT_GT(halfway->color.a, glass->color.a);
  EXPECT_LT(halfway->color.a, 1.0f);
  Frames(30);
  EXPECT_EQ(renderer->GetMaterial(), glass);
  EXPECT_EQ(b.collider->_material, own) << "the second hide must not save the see-through material";
  b.collider->ChangeMat(false);
  // The state changes with the call, while the look needs the following frames to fade back.
  EXPECT_FALSE(b.collider->IsHidden());
  Frames(30);
  EXPECT_EQ(renderer->GetMaterial(), own);
  EXPECT_EQ(b.collider->SeeThrough(), 0.0f);
}

// Destruction must not bring the solid look back. After 5 frames, 0.08 of the 0.2 s have passed
// and the material is still transparent; after 25 frames the building is gone.
TEST_F(BuildingsTest, DestroyedWhileSeeThroughGoesInItsSeeThroughState) {
  Building b = MakeBuilding(0.2f, 8.0f);
  bt::Ref<bt::Entity> building = b.entity;
  auto* renderer = b.entity->GetBehaviourInChildren<bt::MeshRenderer>();
  b.collider->ChangeMat(true);
  b.collider->DestroyBuilding();
  Frames(5);
  EXPECT_TRUE(renderer->GetMaterial()->transparent);
  Frames(20);
  EXPECT_FALSE(building);
}

// Eleven frames of 0.5 give 5.5 units at both frame times, so the speed in seconds depends on the
// frame rate. Multiplying the step by the frame time would break this.
TEST_F(TownTest, MoveMeStepsAFixedDistancePerFrameWhateverTheFrameTime) {
  for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
    bt::Entity* e = Make("ferry", {0, 0, -100});
    e->AddBehaviour<MoveMe>()->delta = 0.5f;
    Frames(1, dt);
    Frames(10, dt);
    EXPECT_NEAR(e->Position().z, -100.0f + 5.5f, 1e-3f) << "dt " << dt;
    Scene().Destroy(e);
  }
}

TEST_F(TownTest, MoveMeTurnsBackAboveZeroAndForwardBelowMinus260) {
  // Starts just below zero, so that the first steps carry it over the turning point.
  bt::Entity* e = Make("ferry", {0, 0, -0.2f});
  auto* m = e->AddBehaviour<MoveMe>();
  Frames(2);
  EXPECT_FALSE(m->forwarding);
  // Put past the far end by hand instead of travelling there; one frame is enough to turn it
  // round.
  e->SetPosition({0, 0, -260.2f});
  Frames(1);
  EXPECT_TRUE(m->forwarding);
}

TEST_F(TownTest, PhysicsOptimizerWithoutABodyRemovesItselfAndWithOneFollowsVisibility) {
  bt::Entity* bare = Make("prop");
  bare->AddBehaviour<Enviroment_PhysicsOptimizer>();
  bt::Entity* crate = Make("crate");
  auto* body = crate->AddBehaviour<bt::Rigidbody>();
  auto* optimizer = crate->AddBehaviour<Enviroment_PhysicsOptimizer>();
  Frames(2);
  EXPECT_EQ(bare->GetBehaviour<Enviroment_PhysicsOptimizer>(), nullptr);
  // The visibility callbacks are called directly, so this test needs no camera. Hidden means
  // kinematic, seen means simulated.
  optimizer->OnBecameInvisible();
  EXPECT_TRUE(body->IsKinematic());
  optimizer->OnBecameVisible();
  EXPECT_FALSE(body->IsKinematic());
}

// At 90 degrees per second, the seat goes a quarter of the way round a circle of radius 5, from x
// = 5 to x = 0 and z = 5 or -5. The absolute values leave the sense of the turn open.
TEST_F(TownTest, RotatorsTurnAboutTheirAxisOrAroundTheirPivot) {
  bt::Entity* pivot = Make("pivot", {0, 0, 0});
  bt::Entity* seat = Make("seat", {5, 0, 0});
  auto* around = seat->AddBehaviour<ObjectRotator>();
  around->m_Type = ObjectRotator::RotationType::AroundObject;
  around->m_AxisType = ObjectRotator::AxisType::Global;
  around->m_axis = bt::Vector3::Up();
  around->m_object = pivot;
  around->m_speed = 90.0f;
  bt::Entity* sail = Make("sail", {3, 0, 3});
  auto* spin = sail->AddBehaviour<ObjectRotator>();
  spin->m_AxisType = ObjectRotator::AxisType::Local;
  spin->m_axis = bt::Vector3::Up();
  spin->m_speed = 90.0f;
  Frames(60);  // one second: a quarter turn
  EXPECT_NEAR(seat->Position().x, 0.0f, 0.05f);
  EXPECT_NEAR(std::fabs(seat->Position().z), 5.0f, 0.05f);
  EXPECT_EQ(sail->Position(), (bt::Vector3{3, 0, 3})) << "turning in place";
  // Forward points along z at first, so after a quarter turn it lies along x.
  EXPECT_NEAR(std::fabs(sail->Forward().x), 1.0f, 0.01f);
}

// The pivot is worked out from the models and not from the root's position. The model stands 4
// units from the root, so it stays where it is while the root circles around it.
TEST_F(TownTest, RotateMeTurnsAroundTheCentreOfItsModels) {
  bt::Entity* e = Make("sculpture", {0, 0, 0});
  bt::Entity* model = Make("model", {4, 0, 0}, e);
  model->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(bt::PrimitiveType::Box);
  auto* rotate = e->AddBehaviour<RotateMe>();
  Frames(30);
  EXPECT_NEAR(rotate->center_to_ratate.x, 4.0f, 1e-3f);
  EXPECT_NEAR(bt::Vector3::Distance(model->Position(), rotate->center_to_ratate), 0.0f, 1e-3f)
      << "the model sits on the pivot and stays there";
  EXPECT_GT(bt::Vector3::Distance(e->Position(), bt::Vector3::Zero()), 0.1f) << "the root swings around it";
}

}  // namespace

namespace {

// A loose crate of the town freezes while no camera sees it and moves again once one does.
TEST_F(TownTest, LooseStreetPropFollowsTheCamerasView) {
  // Stands straight ahead of the unturned camera, which looks along +z.
  bt::Entity* crate = Make("crate", {0, 0, 40});
  ASSERT_TRUE(StreetTemplates::BuildProp(*crate, "crate"));
  bt::Entity* eye = Make("camera", {0, 10, 0});
  eye->AddBehaviour<bt::Camera>();
  Frames(3);
  auto* body = crate->GetBehaviour<bt::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsKinematic()) << "in view: simulated";
  // Half a turn points the camera away from the crate. The crate itself is not touched, so the
  // change can come only from visibility.
  eye->SetRotation(bt::Quaternion::Euler(0, 180, 0));
  // Gives the new view a few frames to reach the crate's body.
  Frames(3);
  EXPECT_TRUE(body->IsKinematic()) << "out of view: frozen";
}

}  // namespace
