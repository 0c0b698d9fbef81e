/*
 * Checks curve evaluation against values worked out by hand, along with key order and reading
 * curves from JSON. Two tables feed the parameterised tests: CurveCase rows must evaluate to a
 * number, BadCurve rows must be refused with a given reason. The remaining tests cover adding keys
 * and the tangents chosen when JSON gives none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationCurve.h"

namespace {

using bt::AnimationCurve;
using bt::Keyframe;
using bt::WrapMode;

// One evaluation, with a label printed on failure. Keys with four numbers read as time, value, in
// tangent, out tangent.
struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float time;
  float expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, MatchHandComputedHermite) {
  const CurveCase& c = GetParam();
  EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

AnimationCurve Wrapped(WrapMode mode) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  c.SetWrapModes(mode, mode);
  return c;
}

// As an out tangent this turns the segment into a step: the row at 0.99 still expects the first
// key's value of 1, though the next key is 0.01 away.
const float kInf = std::numeric_limits<float>::infinity();

// Worked by hand with h00 = 2s^3-3s^2+1, h10 = s^3-2s^2+s, h01 = -2s^3+3s^2, h11 = s^3-s^2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveValues,
    ::testing::Values(
        // s = .5: h10 = .125 x (d = 1) x out 2, h01 = .5 -> .25 + .5
        CurveCase{"steep start", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
        // d = 2, s = .25: .84375 x 1 + .140625 x 2 x -1 + .15625 x 3 - .046875 x 2 x 4
        CurveCase{"uneven segment", AnimationCurve({{0, 1, 0, -1}, {2, 3, 4, 0}}), 0.5f, 0.65625f},
        CurveCase{"ease in-out at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"straight line", AnimationCurve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
        CurveCase{"on a key", AnimationCurve({{0, 0}, {0.5f, 3}, {1, 0}}), 0.5f, 3.0f},
        CurveCase{"before the first key", AnimationCurve::Linear(0.2f, 5, 1, 6), -3.0f, 5.0f},
        CurveCase{"after the last key", AnimationCurve::Linear(0, 5, 1, 6), 9.0f, 6.0f},
        CurveCase{"infinite tangent steps", AnimationCurve({{0, 1, 0, kInf}, {1, 2, 0, 0}}), 0.99f, 1.0f},
        CurveCase{"single key", AnimationCurve({{0.3f, 7}}), 0.0f, 7.0f},
        CurveCase{"no keys", AnimationCurve(), 0.5f, 0.0f},
        CurveCase{"loop", Wrapped(WrapMode::Loop), 1.25f, 0.25f},
        CurveCase{"ping-pong", Wrapped(WrapMode::PingPong), 1.25f, 0.75f},
        CurveCase{"loop before start", Wrapped(WrapMode::Loop), -0.25f, 0.75f}));

TEST(AnimationCurve, KeysStaySortedAndDuplicateTimesAreRefused) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey({1, 1}), 0);
  // The earlier time goes in front and takes index 0, moving the first key to index 1.
  EXPECT_EQ(c.AddKey({0, 0}), 0);
  // Refused with -1, and the key already at time 1 keeps its value instead of taking 5.
  EXPECT_EQ(c.AddKey({1, 5}), -1);
  EXPECT_EQ(c.Keys()[1], (Keyframe{1, 1}));
}

TEST(AnimationCurve, JsonKeysWithoutTangentsFollowStraightLines) {
  std::string error;
  auto c = AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [1, 2], [2, 0]]"), &error);
  ASSERT_TRUE(c) << error;
  // Halfway up the first segment gives 1. At 1.75 the second has fallen by 0.75 x 2 from 2, giving
  // 0.5. The middle key therefore needs different slopes on its two sides, 2 and -2.
  EXPECT_NEAR(c->Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(c->Evaluate(1.75f), 0.5f, 1e-5f);
  // Flat tangents make an ease curve. Time 1.25 loops to 0.25, where h01 = -2 x 0.015625 + 3 x
  // 0.0625 = 0.15625.
  auto looped = AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], [1, 1, 0, 0]], "postWrap": "loop"})"), &error);
  ASSERT_TRUE(looped) << error;
  EXPECT_NEAR(looped->Evaluate(1.25f), 0.15625f, 1e-5f);
}

// The fault is a fragment looked for inside the message, not the whole text.
struct BadCurve {
  const char* json;
  const char* fault;
};

class BadCurveJson : public ::testing::TestWithParam<BadCurve> {};

TEST_P(BadCurveJson, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(GetParam().json), &error));
  EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

// Each text is valid JSON, so the refusal comes from the curve reader and not from the parser. Key
// indexes in messages count from 0, and the fourth row mixes a key without tangents with one that
// has them.
INSTANTIATE_TEST_SUITE_P(Cases, BadCurveJson,
                         ::testing::Values(BadCurve{"[]", "non-empty"}, BadCurve{"[[1, 0], [0, 1]]", "keys[1]: times must increase"},
                                           BadCurve{"[[0, \"a\"]]", "keys[0]: expected numbers"},
                                           BadCurve{"[[0, 0], [1, 1, 0, 0]]", "either every key"},
                                           BadCurve{R"({"keys": [[0, 0]], "postWrap": "bounce"})", "postWrap"}));

}  // namespace
