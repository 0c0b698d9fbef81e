/*
 * Tests the pure geometry beneath the physics queries, with no engine or scene. Overlaps and ray
 * hits run from tables whose cases mostly come in pairs just inside and just outside contact, so a
 * small error in a formula flips a result. The segment-to-box distance has no such table: it is
 * compared with a brute-force walk over random boxes and segments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Random.h"
#include "platform/physics/ShapeMath.h"

namespace {

using bt::Quaternion;
using bt::Vector3;
using bt::WorldShape;

// `name` is printed on failure, as all rows share the same two checks.
struct OverlapCase {
  const char* name;
  WorldShape a;
  WorldShape b;
  bool overlap;
};

TEST(ShapeMath, OverlapBetweenEveryPairOfShapeKinds) {
  // The last argument is half the size: this box runs from -1 to 1 on each axis, so a sphere of
  // radius 1 at x 1.9 reaches 0.1 into it.
  WorldShape unitBox = WorldShape::Box({0, 0, 0}, Quaternion::Identity(), {1, 1, 1});
  // Turned by 45 degrees, its edge reaches sqrt(2), about 1.414, along x. A sphere whose near side
  // is at 1.3 therefore touches this box but misses the unturned one, which ends at 1.
  WorldShape turnedBox = WorldShape::Box({0, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1});
  const OverlapCase cases[] = {
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.99f, 0, 0}, 1), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
      {"capsule side against sphere", WorldShape::Capsule({0, 0, 0}, {0, 10, 0}, 1), WorldShape::Sphere({1.5f, 5, 0}, 0.6f), true},
      {"capsule above sphere", WorldShape::Capsule({0, 2, 0}, {0, 10, 0}, 1), WorldShape::Sphere({0, 0, 0}, 0.9f), false},
      {"crossed capsules", WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f), WorldShape::Capsule({0, -5, 0.9f}, {0, 5, 0.9f}, 0.5f), true},
      {"sphere at box face", unitBox, WorldShape::Sphere({1.9f, 0, 0}, 1), true},
      {"sphere off box corner", unitBox, WorldShape::Sphere({1.8f, 1.8f, 0}, 1), false},
      {"sphere inside box", unitBox, WorldShape::Sphere({0.2f, 0, 0}, 0.1f), true},
      {"capsule passing through box", unitBox, WorldShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), true},
      {"capsule parallel over box face", unitBox, WorldShape::Capsule({-5, 1.4f, 0}, {5, 1.4f, 0}, 0.5f), true},
      {"capsule parallel above box face", unitBox, WorldShape::Capsule({-5, 1.6f, 0}, {5, 1.6f, 0}, 0.5f), false},
      {"capsule near box edge", unitBox, WorldShape::Capsule({1.3f, -5, 1.3f}, {1.3f, 5, 1.3f}, 0.45f), true},
      {"capsule past box edge", unitBox, WorldShape::Capsule({1.4f, -5, 1.4f}, {1.4f, 5, 1.4f}, 0.5f), false},
      {"turned box corner reaches sphere", turnedBox, WorldShape::Sphere({1.6f, 0, 0}, 0.3f), true},
      {"unturned box misses same sphere", unitBox, WorldShape::Sphere({1.6f, 0, 0}, 0.3f), false},
      {"boxes overlapping", unitBox, WorldShape::Box({1.9f, 0, 0}, Quaternion::Identity(), {1, 1, 1}), true},
      {"turned box corner pokes into box", WorldShape::Box({2.3f, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}), unitBox, true},
      {"turned box corner just short", WorldShape::Box({2.5f, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}), unitBox, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bt::ShapeMath::Overlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape comes first.
    EXPECT_EQ(bt::ShapeMath::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

struct RayCase {
  const char* name;
  WorldShape shape;
  Vector3 origin;
  Vector3 direction;
  // Distance along the ray to the surface, not to the centre: the capsule cap tops out at 4 + 1 =
  // 5, which is 15 below an origin at height 20.
  float expected;  // < 0: no hit
};

TEST(ShapeMath, RayHitsNearestSurfaceAndNotFromInside) {
  const RayCase cases[] = {
      {"sphere ahead", WorldShape::Sphere({0, 0, 10}, 1), {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"sphere behind", WorldShape::Sphere({0, 0, -10}, 1), {0, 0, 0}, {0, 0, 1}, -1.0f},
      {"from inside sphere", WorldShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, -1.0f},
      {"capsule side", WorldShape::Capsule({0, -5, 10}, {0, 5, 10}, 1), {0, 0, 0}, {0, 0, 1}, 9.0f},
      {"capsule cap from above", WorldShape::Capsule({0, 0, 0}, {0, 4, 0}, 1), {0, 20, 0}, {0, -1, 0}, 15.0f},
      {"box face", WorldShape::Box({10, 0, 0}, Quaternion::Identity(), {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, 8.0f},
      {"turned box corner", WorldShape::Box({10, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 10.0f - 1.41421f},
      {"beyond max distance", WorldShape::Sphere({0, 0, 200}, 1), {0, 0, 0}, {0, 0, 1}, -1.0f},
  };
  for (const auto& c : cases) {
    // The limit of 100 is what makes the sphere at 200 a miss.
    auto hit = bt::ShapeMath::Raycast(c.shape, c.origin, c.direction, 100.0f);
    if (c.expected < 0) {
      EXPECT_FALSE(hit.has_value()) << c.name;
    } else {
      // Must be an ASSERT, because the next line reads through `hit`.
      ASSERT_TRUE(hit.has_value()) << c.name;
      EXPECT_NEAR(hit->distance, c.expected, 1e-3f) << c.name;
    }
  }
}

}  // namespace

namespace {

// The exact segment-to-box distance against a dense walk along the segment, for turned boxes
// and segments in every position (through, beside, along faces, past edges and corners).
TEST(ShapeMath, SegmentToBoxDistanceMatchesADenseWalk) {
  bt::Random random(5);
  for (int i = 0; i < 400; ++i) {
    WorldShape box = WorldShape::Box({random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)},
                                     Quaternion::Euler(random.Range(0.0f, 90.0f), random.Range(0.0f, 90.0f), 0),
                                     {random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f), random.Range(0.1f, 3.0f)});
    Vector3 p0{random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)};
    // Every fifth segment has both ends at one point, which covers zero length, where a division
    // by the segment's length would break down.
    Vector3 p1 = i % 5 == 0 ? p0 : Vector3{random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)};
    // Holds a squared distance, like the function under test; roots are taken only in the last
    // comparison.
    float walked = 1e9f;
    for (int k = 0; k <= 4000; ++k) {
      Vector3 p = Vector3::LerpUnclamped(p0, p1, k / 4000.0f);
      Vector3 d = p - box.center;
      float sum = 0;
      for (int axis = 0; axis < 3; ++axis) {
        float c = Vector3::Dot(d, box.axis[axis]), h = box.half[axis];
        // How far the point lies outside the box along this axis, zero between the two faces. With
        // h = 1, both c = 1.5 and c = -1.5 give 0.5. The squares summed over the axes give the
        // squared distance, which is 0 inside.
        float excess = c > h ? c - h : (c < -h ? -h - c : 0.0f);
        sum += excess * excess;
      }
      walked = std::fmin(walked, sum);
    }
    float exact = bt::ShapeMath::SqrDistanceSegmentBox(p0, p1, box);
    // The walk only visits points of the segment, so it can never get below the true minimum. The
    // margin is for rounding alone.
    EXPECT_LE(exact, walked + 1e-4f) << i;
    // A segment is at most 12 * sqrt(3), about 20.8 long, so samples are up to 0.0052 apart and
    // the nearest one is within 0.0026 of the closest point. That stays well under the 0.01
    // allowed; fewer samples would need a wider tolerance.
    EXPECT_NEAR(std::sqrt(exact), std::sqrt(walked), 0.01f) << i;
  }
}

}  // namespace
