// The game's camera rig on screens of every shape: the ground the view covers around the saucer
// on a tall screen is at least 80 % of a landscape screen's, and a change of shape mid-round
// eases the view in over a few frames instead of jumping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "ufo/CameraRoot.h"
#include "game/GameSceneSetup.h"

namespace {

constexpr float kStep = 1.0f / 64.0f;

struct GameCamera {
  bt::Engine engine{3};
  bt::Input& input = engine.Service<bt::Input>();
  bt::Camera* camera = nullptr;

  GameCamera() {
    GameSceneSetup::EnsureManagers(engine.GetScene());
    GameSceneSetup::EnsureSoundAndCamera(engine.GetScene(), 1200.0f);
    camera = CameraRoot::Instance()->Camera.Get();
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s / kStep), kStep); }

  // Area of the ground (y = 0) inside the view: the screen's corners cast onto it.
  float GroundInView() const {
    const float w = static_cast<float>(input.ScreenWidth()), h = static_cast<float>(input.ScreenHeight());
    std::vector<bt::Vector2> corners;
    for (bt::Vector2 screen : {bt::Vector2{0, 0}, bt::Vector2{w, 0}, bt::Vector2{w, h}, bt::Vector2{0, h}}) {
      const bt::Ray ray = camera->ScreenPointToRay(screen);
      EXPECT_LT(ray.direction.y, 0.0f) << "every corner of the view looks down onto the ground";
      const bt::Vector3 p = ray.GetPoint(-ray.origin.y / ray.direction.y);
      corners.push_back({p.x, p.z});
    }
    float twice = 0.0f;
    for (size_t i = 0; i < corners.size(); ++i) {
      const bt::Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
  }
};

struct Shape {
  const char* name;
  int width, height;
};

class CameraShape : public testing::TestWithParam<Shape> {};

TEST_P(CameraShape, TallScreenSeesAtLeastFourFifthsOfTheLandscapeGround) {
  GameCamera g;
  g.input.SetScreenSize(1280, 720);
  g.Seconds(1.5f);
  const float landscape = g.GroundInView();
  g.input.SetScreenSize(GetParam().width, GetParam().height);
  g.Seconds(1.5f);
  const float tall = g.GroundInView();
  EXPECT_GE(tall, 0.8f * landscape) << "landscape " << landscape << ", " << GetParam().name << " " << tall;
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraShape,
                         testing::Values(Shape{"Portrait720x1280", 720, 1280}, Shape{"Phone1080x2400", 1080, 2400},
                                         Shape{"Square1000x1000", 1000, 1000}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(CameraShape, TurningTheScreenUprightEasesTheViewBack) {
  GameCamera g;
  g.input.SetScreenSize(1280, 720);
  g.Seconds(1.0f);
  const float from = CameraRoot::Instance()->PullBack();
  const float to = CameraRoot::PullBackFor(720.0f / 1280.0f);
  ASSERT_EQ(from, 1.0f);
  ASSERT_GT(to, 1.5f);
  g.input.SetScreenSize(720, 1280);
  std::vector<float> steps{from};
  for (int i = 0; i < 64; ++i) {
    g.Seconds(kStep);
    steps.push_back(CameraRoot::Instance()->PullBack());
  }
  for (size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GE(steps[i], steps[i - 1]) << "frame " << i << ": only ever further back";
    EXPECT_LE(steps[i] - steps[i - 1], 0.1f * (to - from)) << "frame " << i << ": no jump";
  }
  EXPECT_NEAR(steps.back(), to, 0.01f * to) << "settled within a second";
}

// A shake moves the camera across its view within its reach and dies away to the exact place
// the camera had, on its own clock: the game's random sequence is untouched.
TEST(CameraShake, MovesTheCameraWithinItsReachAndSettlesBack) {
  GameCamera g;
  g.Seconds(1.0f);
  const bt::Vector3 rest = g.camera->GetEntity().LocalPosition();
  bt::Random unshaken = g.engine.GetRandom();
  CameraRoot::Instance()->Shake(1.0f);
  float farthest = 0.0f;
  for (int i = 0; i < 64; ++i) {
    g.Seconds(kStep);
    farthest = std::max(farthest, bt::Vector3::Distance(g.camera->GetEntity().LocalPosition(), rest));
  }
  EXPECT_GT(farthest, 0.2f * CameraRoot::kShakeAmplitude);
  EXPECT_LE(farthest, CameraRoot::kShakeAmplitude);
  EXPECT_EQ(g.camera->GetEntity().LocalPosition(), rest) << "settled back within a second";
  EXPECT_EQ(g.engine.GetRandom().NextU64(), unshaken.NextU64()) << "no draw from the game's generator";
}

}  // namespace
