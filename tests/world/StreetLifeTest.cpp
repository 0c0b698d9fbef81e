/*
 * Drives the town's inhabitants, Car_Movement, Human, Cow and WaypointMovement, along paths whose
 * waypoints are the child entities of one path entity. A first frame lets a mover start and choose
 * a target; several tests then set the target, position or rotation by hand and call the choosing
 * or updating method directly, to isolate a single decision. Further tests cover the motion state
 * sent to the animator, people bumping into each other, movers without a path, and AbductedItem
 * taking an inhabitant away from its mover.
 */
#include <gtest/gtest.h>

#include <set>

#include "TownFixture.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/AbductedItem.h"
#include "world/Car_Movement.h"
#include "world/Cow.h"
#include "world/Human.h"
#include "world/WaypointMovement.h"
#include "world/Waypoints.h"

namespace {

class StreetLifeTest : public TownTest {
 protected:
  WaypointMovement* Walker(bt::Entity* path, bt::Vector3 at, bool cycle = false, float speed = 0.5f) {
    bt::Entity* e = Make("walker", at);
    auto* m = e->AddBehaviour<WaypointMovement>();
    m->obstacleType = WaypointMovement::ObstacleType::Vehicle;  // no random turn
    // Walkers can share a path, so an existing Waypoints behaviour is reused instead of adding a
    // second one to the same entity.
    m->waypoints = path->GetBehaviour<Waypoints>() ? path->GetBehaviour<Waypoints>() : path->AddBehaviour<Waypoints>();
    m->moveCicle = cycle;
    m->speed = speed;
    return m;
  }
  // Gives -1 when the mover has no target or one from another path, so a missing waypoint shows up
  // as a wrong pick instead of passing unnoticed.
  int IndexOf(bt::Entity* path, const bt::Ref<bt::Entity>& waypoint) {
    for (int i = 0; i < path->ChildCount(); ++i)
      if (path->Child(i) == waypoint.Get()) return i;
    return -1;
  }
};

TEST_F(StreetLifeTest, CarAndWaypointMovementBreakADistanceTieDifferently) {
  // Waypoints 0 and 2 are equally near the start, both nearer than waypoint 1.
  bt::Entity* path = MakePath({{-5, 0, 0}, {0, 0, 30}, {5, 0, 0}});
  // Car and walker both start at the origin, 5 away from waypoints 0 and 2 and 30 away from
  // waypoint 1.
  bt::Entity* carEntity = Make("car");
  auto* car = carEntity->AddBehaviour<Car_Movement>();
  car->CarWaypoints = path;
  WaypointMovement* walker = Walker(path, {});
  Frames(1);
  EXPECT_EQ(car->WaypointNumber, 0) << "a car takes the earlier of two equally near waypoints";
  EXPECT_EQ(walker->wayN, 2) << "a WaypointMovement takes the later one";
  EXPECT_EQ(IndexOf(path, walker->waypoint), 2);
}

TEST_F(StreetLifeTest, CarCyclesThroughEveryWaypointWhileRandomMoversNeverPickTheLast) {
  bt::Entity* path = MakePath({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
  bt::Entity* carEntity = Make("car", {0, 0, 0});
  auto* car = carEntity->AddBehaviour<Car_Movement>();
  car->CarWaypoints = path;
  WaypointMovement* walker = Walker(path, {0, 0, 0});
  bt::Entity* humanEntity = Make("human", {0, 0, 0});
  auto* human = humanEntity->AddBehaviour<Human>();
  human->Waypoints = path;
  bt::Entity* cowEntity = Make("cow", {0, 0, 0});
  auto* cow = cowEntity->AddBehaviour<Cow>();
  cow->Waypoints = path;
  Frames(1);
  std::vector<int> carOrder;
  std::set<int> walkerPicks, humanPicks, cowPicks;
  // The choosing methods are called directly, with no frames between, so arrivals cannot add
  // choices of their own. Sixty rounds make it very unlikely that a random mover misses one of its
  // two possible picks.
  for (int i = 0; i < 60; ++i) {
    car->ChooseWaypoint();
    carOrder.push_back(car->WaypointNumber);
    walker->InitWaypoint();
    walkerPicks.insert(walker->wayN);
    human->ChooseWaypoint();
    humanPicks.insert(IndexOf(path, human->Waypoint));
    cow->ChooseWaypoint();
    cowPicks.insert(IndexOf(path, cow->Waypoint));
  }
  // The car steps in path order and wraps, 0, 1, 2, 0, whatever waypoint it started from.
  for (size_t i = 1; i < carOrder.size(); ++i) EXPECT_EQ(carOrder[i], (carOrder[i - 1] + 1) % 3);
  for (const auto* picks : {&walkerPicks, &humanPicks, &cowPicks}) EXPECT_EQ(*picks, (std::set<int>{0, 1}));
}

TEST_F(StreetLifeTest, OneWaypointPathAimsAtItsOnlyChildAgain) {
  bt::Entity* path = MakePath({{3, 0, 0}});
  WaypointMovement* walker = Walker(path, {}, false, 1.0f);
  // Enough frames to cover the 3 units and then keep arriving; with a single child each new choice
  // has to be index 0 again.
  Frames(300);
  EXPECT_EQ(walker->wayN, 0);
  EXPECT_LT(bt::Vector3::Distance(walker->GetEntity().Position(), {3, 0, 0}), 0.2f);
}

struct Arrival {
  float speed;
  float arriveWithin;  // speed x 0.1
};

TEST_F(StreetLifeTest, ArrivalDistanceAndTurnFollowTheSpeed) {
  const Arrival cases[] = {{10.0f, 1.0f}, {0.5f, 0.05f}};
  for (const Arrival& c : cases) {
    bt::Entity* path = MakePath({{0, 0, 20}, {20, 0, 0}});
    // Cycling makes the waypoint after 0 a certain 1, where a random choice could return 0 again
    // and hide the arrival.
    WaypointMovement* walker = Walker(path, {0, 0, 0}, true, c.speed);
    walker->waypoint = path->Child(0);  // already heading for waypoint 0
    walker->wayN = 0;
    // At speed 10 this is 1.05 short of the waypoint at z = 20, close enough for the first frame
    // to count as an arrival.
    walker->GetEntity().SetPosition({0, 0, 20.0f - c.arriveWithin * 1.05f});
    Frames(1);  // OnStart keeps the aim: a waypoint is already set, so the cycle moves on to 1
    // The frame above moved the aim on to waypoint 1, so it is put back before the two measured
    // updates.
    walker->waypoint = path->Child(0);
    walker->wayN = 0;
    // One full step is subtracted as well, so even after moving speed x kFrame in this update the
    // walker is 0.001 outside the limit: at speed 10 it ends at z = 18.999, 1.001 away.
    walker->GetEntity().SetPosition({0, 0, 20.0f - c.arriveWithin - 0.001f - c.speed * kFrame});
    walker->SelfUpdate();
    EXPECT_EQ(walker->wayN, 0) << "still farther than " << c.arriveWithin << " at speed " << c.speed;
    EXPECT_EQ(walker->MoveState(), WaypointMovement::ObstacleMoveState::Run);
    // Here the step ends at half the arrival distance, 0.5 away at speed 10 and 0.025 at speed
    // 0.5, so the same update must now move on.
    walker->GetEntity().SetPosition({0, 0, 20.0f - c.arriveWithin * 0.5f - c.speed * kFrame});
    walker->SelfUpdate();
    EXPECT_EQ(walker->wayN, 1) << "arrived within " << c.arriveWithin << " at speed " << c.speed;
  }
}

TEST_F(StreetLifeTest, FastMoverSnapsItsForwardAndSlowOneBlendsByATenth) {
  for (float speed : {10.0f, 0.5f}) {
    // The target is 50 away along +x, so the little ground covered in a frame leaves its direction
    // unchanged.
    bt::Entity* path = MakePath({{50, 0, 0}});
    WaypointMovement* walker = Walker(path, {}, false, speed);
    Frames(1);
    // Undoes any turning done in the first frame, so the next update starts from a known facing.
    walker->GetEntity().SetRotation(bt::Quaternion::Identity());  // facing +z, target along +x
    walker->SelfUpdate();
    // The slow walker keeps nine tenths of +z and takes one tenth of +x; (0.1, 0, 0.9) normalised
    // is about (0.110, 0, 0.994). The fast one faces +x at once.
    bt::Vector3 expected = speed >= 5.0f ? bt::Vector3{1, 0, 0} : bt::Vector3{0.1f, 0, 0.9f}.Normalized();
    bt::Vector3 forward = walker->GetEntity().Forward();
    EXPECT_NEAR(forward.x, expected.x, 1e-3f) << "speed " << speed;
    EXPECT_NEAR(forward.z, expected.z, 1e-3f) << "speed " << speed;
  }
}

TEST_F(StreetLifeTest, MotionStateReachesTheAnimatorAndBecomesFlyWhenDisabled) {
  bt::Entity* path = MakePath({{0, 0, 10}, {0, 0, -10}});
  WaypointMovement* walker = Walker(path, {});
  auto graph = std::make_shared<bt::AnimatorGraph>();
  graph->AddInt("MoveState");
  // The default of -1 lies outside 0..1, so a value inside that range proves that the walker wrote
  // the parameter.
  graph->AddFloat("Offset", -1.0f);
  graph->AddState("Stand");
  auto* animator = walker->GetEntity().AddBehaviour<bt::Animator>();
  animator->SetGraph(graph);
  walker->meshAnimator = animator;
  Frames(3);
  EXPECT_EQ(animator->GetInteger("MoveState"), static_cast<int>(WaypointMovement::ObstacleMoveState::Run));
  EXPECT_GE(animator->GetFloat("Offset"), 0.0f);
  EXPECT_LE(animator->GetFloat("Offset"), 1.0f);
  // No frame runs after this, so disabling must itself set the state and pass it to the animator.
  walker->SetEnabled(false);
  EXPECT_EQ(walker->MoveState(), WaypointMovement::ObstacleMoveState::Fly);
  EXPECT_EQ(animator->GetInteger("MoveState"), static_cast<int>(WaypointMovement::ObstacleMoveState::Fly));
}

TEST_F(StreetLifeTest, WithoutAPathTheRigidBodyDecidesBetweenFlyAndStand) {
  bt::Entity* e = Make("thrown", {0, 5, 0});
  auto* body = e->AddBehaviour<bt::Rigidbody>();
  e->AddBehaviour<bt::CapsuleCollider>();
  auto* m = e->AddBehaviour<WaypointMovement>();
  m->rigidbody = body;
  body->SetVelocity({3, 4, 0});
  Frames(2);
  EXPECT_EQ(m->MoveState(), WaypointMovement::ObstacleMoveState::Fly);
  body->SetVelocity({});
  // A kinematic body is not pulled by gravity, so the cleared velocity is still zero when the
  // mover reads it in the next frame.
  body->SetIsKinematic(true);
  Frames(1);
  EXPECT_EQ(m->MoveState(), WaypointMovement::ObstacleMoveState::Stand);
}

TEST_F(StreetLifeTest, TwoPeopleBumpingBothChooseAnew) {
  // With two waypoints a random pick is always child 0; both start aimed at child 1.
  bt::Entity* path = MakePath({{0, 0, 40}, {0, 0, -40}});
  Human* people[2];
  for (int i = 0; i < 2; ++i) {
    bt::Entity* e = Make("person", {i == 0 ? -3.0f : 3.0f, 0, 0});
    e->SetTag("Human");
    // There is no ground here; without this the two would fall while the frames run.
    e->AddBehaviour<bt::Rigidbody>()->SetUseGravity(false);
    auto* capsule = e->AddBehaviour<bt::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetCenter({0, 1, 0});
    people[i] = e->AddBehaviour<Human>();
    people[i]->Waypoints = path;
  }
  // Both start 6 apart, so their start code runs, and its own waypoint choice is made, before any
  // contact.
  Frames(1);
  for (Human* h : people) {
    h->Waypoint = path->Child(1);
    h->MoveDirection = {0, 0, -1};
  }
  // The capsules have radius 0.4 and now stand 0.6 apart, less than the 0.8 at which they touch.
  // At 35 or more from both waypoints, an arrival cannot be what changes the target.
  people[0]->GetEntity().SetPosition({-0.3f, 0, 5});
  people[1]->GetEntity().SetPosition({0.3f, 0, 5});
  Frames(3);
  for (Human* h : people) EXPECT_EQ(h->Waypoint.Get(), path->Child(0)) << "each picked a new waypoint on contact";
}

TEST_F(StreetLifeTest, CowAndCarWithoutPathRemoveTheirMoverAndStayPut) {
  bt::Entity* cowEntity = Make("cow", {4, 0, 4});
  bt::Entity* look = Make("look", {4, 0, 4}, cowEntity);
  cowEntity->AddBehaviour<Cow>()->Meshes = {look};
  bt::Entity* carEntity = Make("car", {8, 0, 8});
  carEntity->AddBehaviour<Car_Movement>();
  Frames(10);
  // Only the mover goes; the entity, its meshes and its position remain.
  EXPECT_EQ(cowEntity->GetBehaviour<Cow>(), nullptr);
  EXPECT_EQ(carEntity->GetBehaviour<Car_Movement>(), nullptr);
  EXPECT_TRUE(look->ActiveSelf()) << "the cow keeps its look";
  EXPECT_EQ(cowEntity->Position(), (bt::Vector3{4, 0, 4}));
  EXPECT_EQ(carEntity->Position(), (bt::Vector3{8, 0, 8}));
}

TEST_F(StreetLifeTest, ALiftedInhabitantIsNoLongerMovedOrTurnedByItsMover) {
  bt::Entity* path = MakePath({{40, 0, 40}, {-40, 0, 40}, {0, 0, -40}});
  std::vector<bt::Entity*> lifted;
  // Builds an entity that can be lifted and records it; the caller then adds the mover, so
  // AbductedItem is already there when the mover starts.
  auto inhabitant = [&](const char* name, float x) {
    bt::Entity* e = Make(name, {x, 0, 0});
    e->AddBehaviour<AbductedItem>(AbductedItemType::human, 1);
    lifted.push_back(e);
    return e;
  };
  auto* human = inhabitant("human", 0)->AddBehaviour<Human>();
  human->Waypoints = path;
  inhabitant("cow", 2)->AddBehaviour<Cow>()->Waypoints = path;
  inhabitant("car", 4)->AddBehaviour<Car_Movement>()->CarWaypoints = path;
  auto* walker = inhabitant("walker", 6)->AddBehaviour<WaypointMovement>();
  walker->waypoints = path->AddBehaviour<Waypoints>();
  walker->speed = 1.0f;
  std::vector<bt::Vector3> start;
  for (bt::Entity* e : lifted) start.push_back(e->Position());
  Frames(3);
  // Shows that the movers really were moving; without this, standing still after the lift would
  // prove nothing.
  for (size_t i = 0; i < lifted.size(); ++i) EXPECT_NE(lifted[i]->Position(), start[i]) << lifted[i]->Name() << " walks first";
  for (bt::Entity* e : lifted) {
    e->GetBehaviour<AbductedItem>()->Abduct();
    e->SetRotation(bt::Quaternion::Identity());  // facing away from every waypoint
  }
  // Positions are taken after Abduct, so only movement from later frames counts against the
  // movers.
  std::vector<bt::Vector3> held;
  for (bt::Entity* e : lifted) held.push_back(e->Position());
  Frames(10);
  for (size_t i = 0; i < lifted.size(); ++i) {
    // Compared exactly, since even a single small step by the mover would be wrong.
    EXPECT_EQ(lifted[i]->Position(), held[i]) << lifted[i]->Name() << " is not walked on";
    EXPECT_LT(bt::Vector3::Distance(lifted[i]->Forward(), {0, 0, 1}), 1e-6f) << lifted[i]->Name() << " is not turned";
  }
  EXPECT_EQ(human->m_MoveState, Human::HumanMoveState::Fly);
  EXPECT_EQ(walker->MoveState(), WaypointMovement::ObstacleMoveState::Fly);
}

}  // namespace
