/*
 * Checks the camera's mapping between world and screen against positions that can be worked out by
 * hand. The fixture sets the screen size and pose, and each test projects points with x and y in
 * pixels and z as depth along the view direction.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

using bt::Vector3;

// A camera at (0, 10, -10) looking down at the origin at 45 degrees, on an 800 x 600 screen.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.Service<bt::Input>().SetScreenSize(800, 600);
    bt::Entity* e = engine.GetScene().CreateEntity("Camera");
    e->SetPosition({0, 10, -10});
    e->SetEulerAngles({45, 0, 0});
    camera = e->AddBehaviour<bt::Camera>();
  }
  bt::Engine engine;
  bt::Camera* camera = nullptr;
};

TEST_F(CameraTest, PointInFrontProjectsWithItsDepth) {
  Vector3 s = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(s.x, 400.0f, 1e-2f);
  EXPECT_NEAR(s.y, 300.0f, 1e-2f);
  // The distance from (0, 10, -10) to the origin is the root of 200, about 14.1421.
  EXPECT_NEAR(s.z, 14.1421f, 1e-3f);
  Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
  EXPECT_GT(right.x, 400.0f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
  Vector3 behind = camera->GetEntity().Position() - camera->GetEntity().Forward() * 5.0f;
  EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -5.0f, 1e-3f);
  // This point lies on the line of sight, as far behind the camera as the origin is in front.
  EXPECT_LT(camera->WorldToScreenPoint({0, 20, -20}).z, 0.0f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, 1, 2}, Vector3{-4, 0, 6}}) {
    Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughWhatProjectsThere) {
  Vector3 target{2, 0, 3};
  Vector3 s = camera->WorldToScreenPoint(target);
  bt::Ray ray = camera->ScreenPointToRay({s.x, s.y});
  // The dot product is the distance along the ray to the point nearest the target, which holds
  // only for a direction of length one.
  Vector3 closest = ray.GetPoint(Vector3::Dot(target - ray.origin, ray.direction));
  EXPECT_NEAR((closest - target).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(CameraTest, WiderFieldOfViewBringsPointsTowardsTheCentre) {
  float narrow = camera->WorldToScreenPoint({3, 0, 0}).x;
  camera->SetFieldOfView(90.0f);
  float wide = camera->WorldToScreenPoint({3, 0, 0}).x;
  // The same point moves closer to the middle column, 400, but must not cross it.
  EXPECT_LT(wide, narrow);
  EXPECT_GT(wide, 400.0f);
}

}  // namespace
