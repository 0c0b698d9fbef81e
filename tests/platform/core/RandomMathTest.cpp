/*
 * Checks seeded random draws, rounding, interpolation, rotations and matrices against known
 * results and round trips. Each test builds its own values, so none depends on another having run.
 * Draws and rounded integers are compared exactly, while rotation and matrix results get a small
 * tolerance for float error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace {

TEST(Random, SameSeedSameDraws) {
  bt::Random a(42), b(42), c(43);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 100; ++i) {
    da.push_back(a.Range(0, 1000));
    db.push_back(b.Range(0, 1000));
    dc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

TEST(Random, IntegerRangeExcludesUpperFloatRangeIncludesBoth) {
  bt::Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    // Only 3, 4 and 5 may come up; seeing 3 shows that the lower bound is included.
    sawLow |= v == 3;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty range gives its bound back.
  EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Math, RoundingHalvesToEven) {
  struct Row { float in; int out; };
  // 1.5 and 2.5 both lie halfway and both go to 2, the even neighbour; 2.6 is no tie and goes to
  // 3.
  for (Row row : {Row{0.5f, 0}, Row{1.5f, 2}, Row{2.5f, 2}, Row{-0.5f, 0}, Row{-1.5f, -2}, Row{2.6f, 3}})
    EXPECT_EQ(bt::Mathf::RoundToInt(row.in), row.out) << row.in;
}

TEST(Math, LerpClampsItsFactor) {
  EXPECT_FLOAT_EQ(bt::Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(bt::Mathf::Lerp(0, 10, -1.0f), 0.0f);
  bt::Quaternion a = bt::Quaternion::Identity();
  bt::Quaternion b = bt::Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(bt::Quaternion::Angle(bt::Quaternion::Lerp(a, b, 2.0f), b), 0.0f, 0.1f);
}

TEST(Math, EulerRoundTripAndDirections) {
  bt::Quaternion q = bt::Quaternion::Euler(30, 45, 10);
  bt::Vector3 e = q.EulerAngles();
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 45, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  // A quarter turn about y takes forward, +z, to +x.
  bt::Vector3 right = bt::Quaternion::Euler(0, 90, 0) * bt::Vector3::Forward();
  EXPECT_NEAR(right.x, 1.0f, 1e-5);
  bt::Quaternion look = bt::Quaternion::LookRotation({1, 0, 1});
  bt::Vector3 f = look * bt::Vector3::Forward();
  EXPECT_NEAR(f.x, f.z, 1e-5);
  bt::Quaternion ft = bt::Quaternion::FromToRotation(bt::Vector3::Up(), bt::Vector3::Forward());
  EXPECT_NEAR((ft * bt::Vector3::Up()).z, 1.0f, 1e-5);
}

TEST(Math, MatrixInverse) {
  bt::Matrix4x4 m = bt::Matrix4x4::TRS({1, 2, 3}, bt::Quaternion::Euler(10, 20, 30), {2, 2, 2});
  bt::Vector3 p{4, 5, 6};
  // Out through the matrix and back through its inverse must return the starting point.
  bt::Vector3 back = m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
  EXPECT_NEAR(back.x, 4, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
  EXPECT_NEAR(back.z, 6, 1e-4);
}

}  // namespace
