#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace {

using bt::Vector3;

struct View {
  std::string name;
  float height;  // of the camera above the origin
  float pitch;   // degrees down from level
  float fogNear;
  float groundExtent;
  bool groundEnabled;
  bool fills;
};

class GroundFillsView : public testing::TestWithParam<View> {};

// The clear may stand in for the ground plane only when every pixel of the view would be
// unfogged plane: any sky, fog or edge of the plane in sight keeps the plane drawn.
TEST_P(GroundFillsView, OnlyWhenTheWholeViewLooksDownOnUnfoggedGround) {
  const View& v = GetParam();
  bt::Engine engine;
  engine.Service<bt::Input>().SetScreenSize(1280, 720);
  bt::Entity* e = engine.GetScene().CreateEntity("Camera");
  e->SetPosition({0, v.height, 0});
  e->SetEulerAngles({v.pitch, 0, 0});
  auto* camera = e->AddBehaviour<bt::Camera>();
  camera->SetFieldOfView(60.0f);
  camera->SetClipPlanes(0.5f, 1200.0f);
  auto& ground = engine.Service<bt::RenderSettings>();
  ground.GroundEnabled = v.groundEnabled;
  ground.GroundExtent = v.groundExtent;
  EXPECT_EQ(ground.GroundFillsView(camera->ViewProjection(), e->Position(), v.fogNear), v.fills);
}

INSTANTIATE_TEST_SUITE_P(
    RenderSettings, GroundFillsView,
    testing::Values(View{"LookingDownOnTheTown", 40.0f, 60.0f, 720.0f, 600.0f, true, true},
                    View{"HorizonInSight", 40.0f, 15.0f, 720.0f, 600.0f, true, false},
                    View{"CameraUnderTheGround", -5.0f, 60.0f, 720.0f, 600.0f, true, false},
                    View{"NoGroundPlane", 40.0f, 60.0f, 720.0f, 600.0f, false, false},
                    View{"FogReachesTheView", 40.0f, 60.0f, 60.0f, 600.0f, true, false},
                    View{"PlaneEndsInView", 40.0f, 60.0f, 720.0f, 30.0f, true, false}),
    [](const testing::TestParamInfo<View>& info) { return info.param.name; });

TEST(RenderSettingsTest, LitGroundColorIsTheLitShadingOfAFaceLookingUp) {
  bt::Engine engine;
  auto& look = engine.Service<bt::RenderSettings>();
  look.GroundColor = bt::Color(0.5f, 0.8f, 0.2f, 1.0f);
  look.SunColor = bt::Color(1.0f, 0.5f, 1.0f, 1.0f);
  look.Ambient = 0.4f;
  look.SunDirection = {0, -2, 0};  // straight down: full sunlight
  bt::Color c = look.LitGroundColor();
  EXPECT_NEAR(c.r, 0.5f * (0.4f + 0.6f * 1.0f), 1e-5f);
  EXPECT_NEAR(c.g, 0.8f * (0.4f + 0.6f * 0.5f), 1e-5f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  look.SunDirection = {1, 0, 0};  // along the ground: ambient alone
  EXPECT_NEAR(look.LitGroundColor().b, 0.2f * 0.4f, 1e-5f);
  look.SunDirection = {0.6f, -0.8f, 0};
  EXPECT_NEAR(look.LitGroundColor().r, 0.5f * (0.4f + 0.6f * 0.8f), 1e-5f);
}

}  // namespace
