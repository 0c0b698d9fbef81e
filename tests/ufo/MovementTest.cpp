/*
 * Flies the player's saucer through its states, Arrive, Ready and Fly, with pointer, key and
 * directly set steering, and checks speed, heading and position frame by frame. The flight tests
 * first let the descent finish, then start the round; steering given after that takes the saucer
 * from Ready to Fly. A heading outlives the finger or key that set it, so coasting has to be
 * forced by setting a zero direction. The last test checks the input service's combined axis
 * alone, without a saucer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UfoWorld.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace {

using ufotest::UfoWorld;

struct FlightFixture : ::testing::Test {
  UfoWorld w;
  bt::Entity* player = w.Saucer(true, 2, {0, 30, 0});
  Player_Move* move = nullptr;
  bt::Input& input = w.engine.Service<bt::Input>();
  void SetUp() override {
    w.Run(1);
    move = UfoWorld::Move(player);
  }
  // Runs frames until the descent ends. The cap of 500 frames, 10 s, turns a saucer that never
  // arrives into a failure instead of an endless loop.
  void SettleReady() {
    for (int i = 0; i < 500 && move->moveState == MoveState::Arrive; ++i) w.Run(1);
    ASSERT_EQ(move->moveState, MoveState::Ready);
  }
};

TEST_F(FlightFixture, DescentSnapsToFlyHight) {
  std::vector<float> heights;
  while (move->moveState == MoveState::Arrive && heights.size() < 500) {
    heights.push_back(player->Position().y);
    w.Run(1);
  }
  // More than three samples also ensure that the step from index 1 to 2 is an ordinary one and not
  // the final, shortened step onto the flight height.
  ASSERT_GT(heights.size(), 3u);
  // The descent runs at twice the flight speed: with a speed of 10, that is 2 * 10 * 0.02 = 0.4
  // units per frame.
  EXPECT_NEAR(heights[1] - heights[2], 2.0f * move->MoveSpeed() * UfoWorld::kFrame, 1e-4f);
  // Exact equality, because the last step must land on the height and not merely close to it.
  EXPECT_EQ(player->Position().y, move->FlyHight());
  EXPECT_EQ(move->FlyHight(), w.db->HightChange[2]);
}

TEST_F(FlightFixture, FirstDragStartsTheFlight) {
  SettleReady();
  w.StartRound();
  w.RunSeconds(1.0f);
  EXPECT_EQ(move->moveState, MoveState::Ready) << "no flight before the first drag";
  input.FeedPointerDown(0, {640, 360});
  w.Run(1);
  w.Run(1);
  EXPECT_EQ(move->moveState, MoveState::Ready) << "a finger at rest does not steer";
  // A drag of 60 pixels straight up; only the movement from the point of touch gives a direction.
  input.FeedPointerMove(0, {640, 420});
  w.Run(2);
  EXPECT_EQ(move->moveState, MoveState::Fly);
  bt::Vector3 d = Player_Input::Instance()->JoyDirection();
  EXPECT_NEAR(d.z, 1.0f, 1e-4f) << "up the screen is +z with the rig unrotated";
}

TEST_F(FlightFixture, FingerTakenByTheUIDoesNotSteer) {
  SettleReady();
  w.StartRound();
  input.FeedPointerDown(0, {640, 360});
  w.Run(1);
  // The claim comes after the press but before the drag, so a touch already under way must lose
  // its steering too.
  input.MarkTakenByUI(0);
  input.FeedPointerMove(0, {640, 500});
  w.Run(3);
  EXPECT_EQ(Player_Input::Instance()->JoyDirection(), bt::Vector3::Zero());
  EXPECT_EQ(move->moveState, MoveState::Ready);
}

TEST_F(FlightFixture, DirectionIsKeptAfterTheFingerLifts) {
  SettleReady();
  w.StartRound();
  input.FeedPointerDown(0, {640, 360});
  w.Run(1);
  input.FeedPointerMove(0, {700, 360});
  w.Run(1);
  input.FeedPointerUp(0, {700, 360});
  // Enough time to reach full speed, so the checks show that the saucer goes on flying with no
  // finger down and does not start to coast.
  w.RunSeconds(1.5f);
  EXPECT_NEAR(move->MoveDirection().x, 1.0f, 1e-4f);
  EXPECT_EQ(move->FlySpeed, move->MoveSpeed());
  EXPECT_NEAR(player->GetBehaviour<bt::Rigidbody>()->Velocity().x, move->MoveSpeed(), 1e-3f);
}

// A quarter second is 12.5 frames of 0.02 s, so the speed of 10 is reached between two samples:
// index 11, at 0.24 s, is still below it and index 12, at 0.26 s, has it. The last sample shows
// that the speed is capped there.
TEST_F(FlightFixture, ReachesSpeedTenAfterAQuarterSecond) {
  SettleReady();
  w.StartRound();
  Player_Input::Instance()->SetJoyDirection({0, 0, 1});
  w.Run(1);  // Ready -> Fly
  ASSERT_EQ(move->moveState, MoveState::Fly);
  std::vector<float> speeds;
  for (int i = 0; i < 14; ++i) {
    w.Run(1);
    speeds.push_back(move->FlySpeed);
  }
  EXPECT_LT(speeds[11], 10.0f) << "12 steps: 0.24 s";
  EXPECT_GE(speeds[12], 10.0f) << "13 steps: 0.26 s";
  EXPECT_EQ(speeds[13], 10.0f) << "then held at MoveSpeed";
}

TEST_F(FlightFixture, CoastingStopsAtZeroWithoutFlyingBack) {
  SettleReady();
  w.StartRound();
  Player_Input::Instance()->SetJoyDirection({0, 0, 1});
  w.Run(5);
  ASSERT_EQ(move->moveState, MoveState::Fly);
  Player_Input::Instance()->SetJoyDirection(bt::Vector3::Zero());
  // Taking off the full step would give 0.1 - 0.4 = -0.3, a flight backwards; the speed has to
  // stop at zero instead.
  move->FlySpeed = 0.1f;  // less than one step of deceleration (0.4) left
  const float zBefore = player->Position().z;
  w.Run(1);
  EXPECT_EQ(move->FlySpeed, 0.0f);
  // The move direction is still the old heading, so a negative product would mean a velocity
  // pointing back along it.
  EXPECT_GE(bt::Vector3::Dot(player->GetBehaviour<bt::Rigidbody>()->Velocity(), move->MoveDirection()), 0.0f);
  w.Run(1);
  EXPECT_GE(player->Position().z, zBefore) << "never backwards";
}

// Moves the saucer 3.9 units per second by hand. The distance reported for a second is cut to
// whole units, so 3 is expected, where rounding would give 4.
TEST_F(FlightFixture, DistanceMissionTruncatesTheSecondsFlight) {
  SettleReady();
  // With its own movement off, the saucer's distance comes from the translation below alone.
  move->SetEnabled(false);
  std::vector<int> reported;
  w.hub->OnMissionProgressAction.Subscribe(this, [&](MissionType t, int n) {
    if (t == MissionType::move_distance) reported.push_back(n);
  });
  // 160 frames are 3.2 s, time for at least two reports.
  for (int i = 0; i < 160; ++i) {
    player->Translate({3.9f * UfoWorld::kFrame, 0, 0});
    w.Run(1);
  }
  ASSERT_GE(reported.size(), 2u);
  // The second report is compared because its whole second lies within the steady movement.
  EXPECT_EQ(reported[1], 3);
}

}  // namespace

// The steering keys act through the engine's input service, in the camera rig's frame: with the
// rig turned a quarter, "right" on screen is the rig's right, not the world's +x.
TEST_F(FlightFixture, HeldKeySteersToTheCamerasRightAndLettingGoKeepsTheHeading) {
  w.rig->GetEntity().SetEulerAngles({0, 90, 0});
  SettleReady();
  w.StartRound();
  // Read from the turned rig, so the expectation does not depend on which world axis its right has
  // become.
  const bt::Vector3 right = w.rig->GetEntity().Right();
  const bt::Vector3 from = player->Position();
  input.FeedKeyDown(bt::Key::Right);
  w.RunSeconds(1.0f);
  const bt::Vector3 moved = player->Position() - from;
  EXPECT_EQ(move->moveState, MoveState::Fly);
  // Half of a full second's distance leaves room for the time spent speeding up.
  EXPECT_GT(bt::Vector3::Dot(moved, right), 0.5f * move->MoveSpeed()) << "flew to the camera's right";
  EXPECT_NEAR(bt::Vector3::Dot(moved, w.rig->GetEntity().Forward()), 0.0f, 0.05f * move->MoveSpeed());

  input.FeedKeyUp(bt::Key::Right);
  w.RunSeconds(1.0f);
  EXPECT_NEAR(bt::Vector3::Dot(Player_Input::Instance()->JoyDirection(), right), 1.0f, 1e-4f) << "heading kept";
  // A second after the release the speed is still near its full value: letting go of a key keeps
  // the flight going, as lifting a finger does.
  EXPECT_GT(bt::Vector3::Dot(player->GetBehaviour<bt::Rigidbody>()->Velocity(), right), 0.9f * move->MoveSpeed());
}

// A key held straight against the heading turns the saucer round instead of only slowing the
// turn to nothing.
TEST_F(FlightFixture, KeyStraightAgainstTheHeadingBringsTheSaucerAbout) {
  SettleReady();
  w.StartRound();
  const bt::Vector3 right = w.rig->GetEntity().Right();
  // Exactly opposite to the key pressed next, the one case with no sideways part to turn the
  // heading through.
  Player_Input::Instance()->SetJoyDirection(right);
  input.FeedKeyDown(bt::Key::Left);
  w.RunSeconds(2.0f);
  input.FeedKeyUp(bt::Key::Left);
  EXPECT_LT(bt::Vector3::Dot(Player_Input::Instance()->JoyDirection(), right), -0.9f);
}

// Keys turn the heading gradually, like a finger dragged steadily that way; the stick's rest
// noise is ignored and a full diagonal is no stronger than one key.
TEST(SteeringAxis, KeysAndStickAddUpWithinTheDeadZoneAndUnitLength) {
  bt::Engine engine{1};
  bt::Input& input = engine.Service<bt::Input>();
  struct Case {
    std::vector<bt::Key> keys;
    bt::Vector2 stick;
    bt::Vector2 expected;
  };
  const float d = std::sqrt(0.5f);
  // Down and right add up to (1, -1), of length 1.41, and are cut to unit length, 0.707 each way.
  // The stick at (0.1, -0.1) has length 0.14, inside the dead zone of 0.2, and counts as zero,
  // while 0.6 passes unscaled. A key and a full stick the same way add up to 2 and are cut to 1.
  const std::vector<Case> cases = {
      {{bt::Key::Up}, {}, {0, 1}},
      {{bt::Key::Left, bt::Key::Right}, {}, {0, 0}},
      {{bt::Key::Down, bt::Key::Right}, {}, {d, -d}},
      {{}, {0.1f, -0.1f}, {0, 0}},
      {{}, {0.6f, 0.0f}, {0.6f, 0}},
      {{bt::Key::Up}, {0.0f, 1.0f}, {0, 1}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    for (bt::Key k : c.keys) input.FeedKeyDown(k);
    input.FeedStick(c.stick);
    // One frame has to run before the axis reflects what was fed.
    engine.RunFrames(1, 0.02f);
    const bt::Vector2 axis = input.SteeringAxis();
    EXPECT_NEAR(axis.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(axis.y, c.expected.y, 1e-5f);
    for (bt::Key k : c.keys) input.FeedKeyUp(k);
    engine.RunFrames(1, 0.02f);
    // The stick is not fed again after the keys are released, so its own part must remain: 0.36
    // for the stick at 0.6, nothing for the one inside the dead zone.
    EXPECT_EQ(input.SteeringAxis().SqrMagnitude(), c.stick.Magnitude() > 0.2f ? c.stick.SqrMagnitude() : 0.0f);
  }
}
