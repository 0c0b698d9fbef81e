// Finger steering through the engine's input service, as the window feeds it: a swipe of a
// twentieth of the screen's short side within 0.15 s points the heading within 15° of the swipe,
// on a landscape, a portrait and a large screen alike, from any heading; a resting finger's
// tremor (under half a percent of the short side) leaves the heading alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UfoWorld.h"
#include "platform/input/Input.h"

namespace {

using ufotest::UfoWorld;

constexpr float kStep = 1.0f / 64.0f;  // a window's frame, exact in binary
constexpr int kSwipeFrames = 9;        // 0.14 s

struct Screen {
  const char* name;
  int width, height;
};

class FingerSteering : public testing::TestWithParam<Screen> {
 protected:
  UfoWorld w;
  bt::Input& input = w.engine.Service<bt::Input>();
  bt::Entity* player = nullptr;

  void SetUp() override {
    input.SetScreenSize(GetParam().width, GetParam().height);
    player = w.Saucer(true, 2, {0, 30, 0});
    w.Run(1);
    for (int i = 0; i < 500 && UfoWorld::Move(player)->moveState == MoveState::Arrive; ++i) w.Run(1);
    w.StartRound();
  }
  void Frame() { w.engine.RunFrames(1, kStep); }
  float ShortSide() const { return static_cast<float>(std::min(GetParam().width, GetParam().height)); }
  bt::Vector2 Centre() const { return {GetParam().width * 0.5f, GetParam().height * 0.5f}; }
  static bt::Vector3 Heading() { return Player_Input::Instance()->JoyDirection(); }
  // Degrees between the heading and the screen direction `deg` (0 = right, 90 = up the screen).
  static float OffBy(float deg) {
    const float r = deg * bt::kDeg2Rad;
    return bt::Vector3::Angle(Heading(), {std::cos(r), 0.0f, std::sin(r)});
  }

  // Finger down at `from`, then a straight swipe of `fraction` of the short side towards `deg`
  // over kSwipeFrames frames; the finger stays down where the swipe ends, which it returns.
  bt::Vector2 Swipe(bt::Vector2 from, float deg, float fraction) {
    const float r = deg * bt::kDeg2Rad, length = fraction * ShortSide();
    input.FeedPointerDown(0, from);
    Frame();
    for (int i = 1; i <= kSwipeFrames; ++i) {
      const float s = length * static_cast<float>(i) / kSwipeFrames;
      input.FeedPointerMove(0, from + bt::Vector2{std::cos(r), std::sin(r)} * s);
      Frame();
    }
    return from + bt::Vector2{std::cos(r), std::sin(r)} * length;
  }
  // The finger resting at `at` for `frames` frames, trembling within `radius` of the short side.
  void Tremble(bt::Vector2 at, float radius, int frames) {
    uint32_t seed = 12345;
    for (int i = 0; i < frames; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const float a = static_cast<float>(seed % 6283u) / 1000.0f;
      const float m = radius * ShortSide() * static_cast<float>((seed >> 16) % 1000u) / 1000.0f;
      input.FeedPointerMove(0, at + bt::Vector2{std::cos(a), std::sin(a)} * m);
      Frame();
    }
  }
};

TEST_P(FingerSteering, SwipeOfFivePercentPointsTheHeadingWithinFifteenDegrees) {
  for (float heading : {0.0f, 90.0f, 180.0f, 225.0f}) {
    for (float swipe = 0.0f; swipe < 360.0f; swipe += 45.0f) {
      const float r = heading * bt::kDeg2Rad;
      Player_Input::Instance()->SetJoyDirection({std::cos(r), 0.0f, std::sin(r)});
      const bt::Vector2 end = Swipe(Centre(), swipe, 0.05f);
      EXPECT_LE(OffBy(swipe), 15.0f) << "heading " << heading << "°, swipe towards " << swipe << "°";
      input.FeedPointerUp(0, end);
      Frame();
      EXPECT_LE(OffBy(swipe), 15.0f) << "lifting the finger keeps it";
    }
  }
}

TEST_P(FingerSteering, RestingFingersTremorDoesNotTurnTheHeading) {
  Player_Input::Instance()->SetJoyDirection({0, 0, 1});
  input.FeedPointerDown(0, Centre());
  Frame();
  Tremble(Centre(), 0.005f, 64);
  EXPECT_EQ(Heading(), (bt::Vector3{0, 0, 1})) << "a finger that came down and rests";
  input.FeedPointerUp(0, Centre());
  Frame();

  // After a swipe the finger rests where it stopped: once the swipe is a quarter second past,
  // the tremor there holds the heading still.
  const bt::Vector2 stop = Swipe(Centre(), 0.0f, 0.05f);
  Tremble(stop, 0.005f, 16);
  const bt::Vector3 settled = Heading();
  Tremble(stop, 0.005f, 64);
  EXPECT_LE(bt::Vector3::Angle(Heading(), settled), 0.01f);
  EXPECT_LE(OffBy(0.0f), 15.0f);
}

// A long, slow drag still steers: a tenth of the short side per second curves the heading.
TEST_P(FingerSteering, SlowDragTurnsTheHeading) {
  Player_Input::Instance()->SetJoyDirection({0, 0, 1});
  const bt::Vector2 from = Centre();
  input.FeedPointerDown(0, from);
  Frame();
  for (int i = 1; i <= 64; ++i) {
    input.FeedPointerMove(0, from + bt::Vector2{0.1f * ShortSide() * static_cast<float>(i) / 64.0f, 0.0f});
    Frame();
  }
  EXPECT_LE(OffBy(0.0f), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FingerSteering,
                         testing::Values(Screen{"Landscape1280x720", 1280, 720}, Screen{"Portrait720x1280", 720, 1280},
                                         Screen{"Large1920x1080", 1920, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
