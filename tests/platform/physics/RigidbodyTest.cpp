/*
 * Follows one ball through simulated, kinematic, weightless and destroyed states of its Rigidbody.
 * Each test builds its own engine, sets the body up before the first frame, then advances in steps
 * of 0.02 seconds and reads the entity's position, which is where the simulation's result shows.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using bt::Vector3;

// Returns the body rather than the entity; tests reach the entity through GetEntity(). The radius
// of 0.5 is also the resting height they expect.
bt::Rigidbody* Ball(bt::Engine& engine, Vector3 at) {
  bt::Entity* e = engine.GetScene().CreateEntity("ball");
  e->SetPosition(at);
  e->AddBehaviour<bt::SphereCollider>()->SetRadius(0.5f);
  return e->AddBehaviour<bt::Rigidbody>();
}

TEST(Rigidbody, SimulatedBodyFallsAndComesToRestOnTheGround) {
  bt::Engine engine;
  bt::Rigidbody* body = Ball(engine, {0, 10, 0});
  body->SetVelocity({3, 0, 0});
  // 0.6 seconds in, the ball must be falling but still above its resting height.
  engine.RunFrames(30, 0.02f);
  float midFall = body->GetEntity().Position().y;
  EXPECT_LT(midFall, 10.0f);
  EXPECT_GT(midFall, 0.5f);
  engine.RunFrames(300, 0.02f);
  Vector3 rest = body->GetEntity().Position();
  EXPECT_NEAR(rest.y, 0.5f, 1e-4f) << "the sphere's lowest point rests at height 0";
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "sliding on the ground stops it";
  engine.RunFrames(50, 0.02f);
  // Exact equality on purpose: a resting body must not creep or jitter.
  EXPECT_EQ(body->GetEntity().Position(), rest);
}

TEST(Rigidbody, KinematicBodyDoesNotMoveByGravityOrVelocity) {
  bt::Engine engine;
  bt::Rigidbody* body = Ball(engine, {0, 10, 0});
  body->SetIsKinematic(true);
  body->SetVelocity({5, 5, 5});
  engine.RunFrames(100, 0.02f);
  EXPECT_EQ(body->GetEntity().Position(), (Vector3{0, 10, 0}));
  // Switched to simulated, it falls.
  body->SetIsKinematic(false);
  engine.RunFrames(10, 0.02f);
  EXPECT_LT(body->GetEntity().Position().y, 10.0f);
}

TEST(Rigidbody, WithoutGravityItKeepsItsVelocityAndTimeScaleZeroStopsIt) {
  bt::Engine engine;
  bt::Rigidbody* body = Ball(engine, {0, 5, 0});
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 10});
  engine.RunFrames(50, 0.02f);  // one second
  // 50 frames of 0.02 at speed 10 make 10 units. The frames at time scale 0 must add nothing.
  EXPECT_NEAR(body->GetEntity().Position().z, 10.0f, 1e-3f);
  EXPECT_NEAR(body->GetEntity().Position().y, 5.0f, 1e-5f);
  engine.GetTime().SetTimeScale(0);
  engine.RunFrames(50, 0.02f);
  EXPECT_NEAR(body->GetEntity().Position().z, 10.0f, 1e-3f);
}

TEST(Rigidbody, DestroyedBodyLeavesItsCollidersStatic) {
  bt::Engine engine;
  bt::Rigidbody* body = Ball(engine, {0, 10, 0});
  // Taken before the destroy, since `body` must not be used afterwards to reach the entity.
  bt::Entity& e = body->GetEntity();
  engine.GetScene().Destroy(body);
  engine.RunFrames(20, 0.02f);
  EXPECT_EQ(e.Position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(e.GetBehaviour<bt::SphereCollider>()->AttachedRigidbody(), nullptr);
  // The collider must outlive the body and still be found by queries.
  EXPECT_EQ(engine.Service<bt::PhysicsWorld>().OverlapSphere({0, 10, 0}, 1).size(), 1u);
}

}  // namespace
