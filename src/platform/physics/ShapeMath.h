// World-space collision shapes and the exact tests between them: overlap of spheres,
// capsules and oriented boxes, and ray casts against each. A sphere is a capsule whose two
// segment ends coincide, so every round shape goes through the segment tests.
#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace bt {

/// Axis-aligned box by its corners [units: world units].
struct Aabb {
  Vector3 min;
  Vector3 max;
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  Aabb Expanded(float by) const { return {min - Vector3{by, by, by}, max + Vector3{by, by, by}}; }
};

enum class ShapeKind { Round, Box };

/// A shape in world space. Round: the segment a-b swept by `radius` (a sphere when a == b).
/// Box: `center`, unit `axis` vectors and `half` sizes along them.
struct WorldShape {
  // Round fields first: a round test reads one cache line.
  ShapeKind kind = ShapeKind::Round;
  float radius = 0.0f;
  Vector3 a, b;
  Vector3 center;
  Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 half;
  Aabb bounds;

  static WorldShape Sphere(Vector3 center, float radius);
  static WorldShape Capsule(Vector3 p0, Vector3 p1, float radius);
  static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
};

struct ShapeRayHit {
  float distance = 0.0f;
  Vector3 normal;
};

namespace ShapeMath {
/// Squared distance between segments p0-p1 and q0-q1.
float SqrDistanceSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1);
Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b);
/// Squared distance from a segment to an oriented box (0 when they meet).
float SqrDistanceSegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box);
inline float SqrDistancePointSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a, ap = p - a;
  float len2 = ab.SqrMagnitude();
  float t = len2 > 1e-12f ? Mathf::Clamp01(Vector3::Dot(ap, ab) / len2) : 0.0f;
  return (ap - ab * t).SqrMagnitude();
}
/// Overlap of two shapes of which at least one is a box.
bool OverlapWithBox(const WorldShape& s, const WorldShape& t, float skin);
/// Whether two shapes overlap or come within `skin` of each other.
bool Overlap(const WorldShape& s, const WorldShape& t, float skin = 0.0f);
/// The same without the bounds test first, for shapes already known to be near. Spheres
/// against segments, the queries' usual case, take the short way.
inline bool OverlapNear(const WorldShape& s, const WorldShape& t, float skin = 0.0f) {
  if (s.kind != ShapeKind::Round || t.kind != ShapeKind::Round) return OverlapWithBox(s, t, skin);
  float r = s.radius + t.radius + skin;
  if (t.a == t.b) return SqrDistancePointSegment(t.a, s.a, s.b) <= r * r;
  if (s.a == s.b) return SqrDistancePointSegment(s.a, t.a, t.b) <= r * r;
  return SqrDistanceSegmentSegment(s.a, s.b, t.a, t.b) <= r * r;
}
/// Nearest hit of a ray (unit direction) within maxDistance. A ray starting inside a shape
/// does not hit it.
std::optional<ShapeRayHit> Raycast(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance);
}  // namespace ShapeMath

}  // namespace bt
