#include <gtest/gtest.h>

#include <string>

#include "core/PrefsScope.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "ufo/Player_Input.h"
#include "game/TownGame.h"

namespace {

// What a frame shows of the view and of the walls along the chunks' borders.
struct View {
  bt::Vector3 eye;
  bt::Vector3 forward;
  float fieldOfView = 0.0f;
  int walls = 0;
};

View Look(bt::Engine& engine) {
  View v;
  if (bt::Camera* camera = bt::Camera::Main(engine.GetScene())) {
    v.eye = camera->GetEntity().Position();
    v.forward = camera->GetEntity().Forward();
    v.fieldOfView = camera->FieldOfView();
  }
  // Drawn: enabled and not destroyed (the renderer skips what was destroyed this frame).
  for (bt::Renderer* r : engine.Service<bt::Renderers>().All())
    v.walls += r->IsActiveAndEnabled() && r->IsAlive() && r->GetEntity().Name() == "Hedge";
  return v;
}

struct Start {
  std::string name;
  int mapLevel;
  TownGame::RoundStart start;
};

class TownFirstFrame : public testing::TestWithParam<Start> {};

// The game scene's first drawn frame (the one in which the player's saucer appears) already
// shows the settled view: the camera where it stays and only the walls that stay.
TEST_P(TownFirstFrame, ShowsTheSettledView) {
  PrefsScope newPlayer;
  bt::LogCapture quiet;
  bt::Engine engine(3);
  ASSERT_TRUE(TownGame::Boot(engine, Chunks_Generator::MapChoice{GetParam().mapLevel, 0}, GetParam().start));
  for (int frame = 0; frame < 10 && !Player_Input::Instance(); ++frame) engine.RunFrames(1);
  ASSERT_NE(Player_Input::Instance(), nullptr);
  const View first = Look(engine);
  engine.RunFrames(60);
  const View settled = Look(engine);
  EXPECT_GT(settled.walls, 0);
  EXPECT_EQ(first.walls, settled.walls);
  EXPECT_LT(bt::Vector3::Distance(first.eye, settled.eye), 1e-3f);
  EXPECT_LT(bt::Vector3::Distance(first.forward, settled.forward), 1e-3f);
  // A round begun at once zooms in from the menu's field of view on purpose.
  if (GetParam().start == TownGame::RoundStart::FromMenu) {
    EXPECT_FLOAT_EQ(first.fieldOfView, settled.fieldOfView);
  }
}

INSTANTIATE_TEST_SUITE_P(Towns, TownFirstFrame,
                         testing::Values(Start{"Village", 0, TownGame::RoundStart::AtOnce},
                                         Start{"Town", 3, TownGame::RoundStart::AtOnce},
                                         Start{"Metropolis", 20, TownGame::RoundStart::AtOnce},
                                         Start{"VillageFromMenu", 0, TownGame::RoundStart::FromMenu},
                                         Start{"MetropolisFromMenu", 20, TownGame::RoundStart::FromMenu}),
                         [](const testing::TestParamInfo<Start>& info) { return info.param.name; });

}  // namespace
