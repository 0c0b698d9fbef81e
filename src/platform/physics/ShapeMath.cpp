/*
 * Builds world-space shapes with their bounds, then tests them for overlap within a skin distance
 * and casts rays against them. A round shape is a segment with a radius, so a sphere is a capsule
 * whose ends coincide; a box is a centre, three axes and half extents, and point and ray tests
 * against it run in its own frame. Overlap tests compare squared distances. Ray tests need a unit
 * direction, since they return the ray parameter as the distance, and they report no hit for a ray
 * that starts inside the shape.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace bt {

namespace {

Aabb SegmentBounds(Vector3 a, Vector3 b, float r) {
  Vector3 e{r, r, r};
  return {Vector3::Min(a, b) - e, Vector3::Max(a, b) + e};
}

// A point in the box's local frame (coordinates along its axes, origin at its centre).
Vector3 ToLocal(const WorldShape& box, Vector3 p) {
  // Relies on the axes being unit length and perpendicular: three dot products then undo the
  // rotation and keep lengths, so distances measured in the local frame hold in the world.
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
}

float SqrDistancePointLocalBox(Vector3 p, Vector3 half) {
  float sum = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float v = p[i], h = half[i];
    // Only the part beyond a face counts: with half 1, a coordinate of 3 gives excess 2 and adds
    // 4, while one inside the slab adds nothing. A point in the box therefore has distance 0.
    float excess = v < -h ? -h - v : (v > h ? v - h : 0.0f);
    sum += excess * excess;
  }
  return sum;
}

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vector3 WithComponent(Vector3 v, int i, float value) {
  if (i == 0) v.x = value;
  else if (i == 1) v.y = value;
  else v.z = value;
  return v;
}

bool BoxBoxOverlap(const WorldShape& p, const WorldShape& q, float skin) {
  // Separating axis test over the 15 candidate axes.
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(p.axis[i], q.axis[j]);
      // The small addition covers nearly parallel edges, whose cross product is almost zero;
      // without it, rounding noise could pass for a separating axis.
      absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
  Vector3 dw = q.center - p.center;
  float t[3] = {Vector3::Dot(dw, p.axis[0]), Vector3::Dot(dw, p.axis[1]), Vector3::Dot(dw, p.axis[2])};
  // Widening one box by the whole skin is enough, as only the gap between the two matters.
  float ph[3] = {p.half.x + skin, p.half.y + skin, p.half.z + skin};
  float qh[3] = {q.half.x, q.half.y, q.half.z};
  for (int i = 0; i < 3; ++i) {
    float rb = qh[0] * absR[i][0] + qh[1] * absR[i][1] + qh[2] * absR[i][2];
    // Along an axis of p, the boxes are apart when the centre offset exceeds both reaches: half
    // sizes 1 and 1 with centres 2.5 apart give 2.5 > 2.
    if (std::fabs(t[i]) > ph[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ph[0] * absR[0][j] + ph[1] * absR[1][j] + ph[2] * absR[2][j];
    float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(proj) > ra + qh[j]) return false;
  }
  // The last nine axes are cross products of one edge from each box. A box has no extent along a
  // cross product of its own edge, so only its other two half sizes enter each radius.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ph[i1] * absR[i2][j] + ph[i2] * absR[i1][j];
      float rb = qh[j1] * absR[i][j2] + qh[j2] * absR[i][j1];
      float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::fabs(proj) > ra + rb) return false;
    }
  }
  return true;
}

std::optional<ShapeRayHit> RaySphere(Vector3 c, float radius, Vector3 o, Vector3 d, float maxDistance) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = m.SqrMagnitude() - radius * radius;
  if (cc <= 0.0f) return std::nullopt;  // starts inside
  // The start is outside here, so a ray pointing away from the centre can't reach the sphere.
  if (b > 0.0f) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  // The smaller root is the entry point. With the centre 10 ahead and radius 2, b is -10, cc is 96
  // and disc is 4, so t is 8.
  float t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  Vector3 p = o + d * t;
  return ShapeRayHit{t, (p - c).Normalized()};
}

std::optional<ShapeRayHit> RayCapsule(const WorldShape& s, Vector3 o, Vector3 d, float maxDistance) {
  // Checked for the whole capsule first, because a start between the caps may lie outside both end
  // spheres.
  if (ShapeMath::SqrDistanceSegmentSegment(o, o, s.a, s.b) <= s.radius * s.radius) return std::nullopt;
  std::optional<ShapeRayHit> best;
  auto keep = [&](std::optional<ShapeRayHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  keep(RaySphere(s.a, s.radius, o, d, maxDistance));
  keep(RaySphere(s.b, s.radius, o, d, maxDistance));
  // The cylinder between the caps.
  Vector3 axis = s.b - s.a;
  float len2 = axis.SqrMagnitude();
  if (len2 > 1e-12f) {
    Vector3 m = o - s.a;
    float md = Vector3::Dot(m, axis), nd = Vector3::Dot(d, axis);
    // The quadratic is multiplied through by len2, which avoids normalising the axis. For an axis
    // of length 2, radius 1 and a ray aimed squarely at its middle from 5 away, a is 4, b is -20
    // and c is 96, giving t = 4.
    float a = len2 - nd * nd;
    float k = m.SqrMagnitude() - s.radius * s.radius;
    float b = len2 * Vector3::Dot(m, d) - nd * md;
    float c = len2 * k - md * md;
    // A ray parallel to the axis can enter only through a cap, which the sphere tests have
    // covered.
    if (std::fabs(a) > 1e-12f) {
      float disc = b * b - a * c;
      if (disc >= 0.0f) {
        float t = (-b - std::sqrt(disc)) / a;
        float along = md + t * nd;
        // `along` is scaled by len2 too, so 0 to len2 spans the segment; hits beyond it belong to
        // the caps.
        if (t >= 0.0f && t <= maxDistance && along >= 0.0f && along <= len2) {
          Vector3 p = o + d * t;
          Vector3 onAxis = s.a + axis * (along / len2);
          keep(ShapeRayHit{t, (p - onAxis).Normalized()});
        }
      }
    }
  }
  return best;
}

std::optional<ShapeRayHit> RayBox(const WorldShape& box, Vector3 o, Vector3 d, float maxDistance) {
  Vector3 lo = ToLocal(box, o);
  Vector3 ld{Vector3::Dot(d, box.axis[0]), Vector3::Dot(d, box.axis[1]), Vector3::Dot(d, box.axis[2])};
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float s = Component(lo, i), v = Component(ld, i), h = Component(box.half, i);
    // A ray parallel to this pair of faces either misses outright or is never limited by them.
    if (std::fabs(v) < 1e-12f) {
      if (s < -h || s > h) return std::nullopt;
      continue;
    }
    float ta = (-h - s) / v, tb = (h - s) / v;
    float sign = -1.0f;
    // After the swap ta is the entry. The sign picks the face crossed first, so the normal points
    // against the ray: moving along +axis enters at the negative face.
    if (ta > tb) {
      std::swap(ta, tb);
      sign = 1.0f;
    }
    if (ta > tEnter) {
      tEnter = ta;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, tb);
    if (tEnter > tExit) return std::nullopt;
  }
  // tEnter is negative both for a start inside and for a box behind the ray. enterAxis stays -1 if
  // the direction is zero on every axis.
  if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;
  return ShapeRayHit{tEnter, box.axis[enterAxis] * enterSign};
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(Vector3 p0, Vector3 p1, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Round;
  s.a = p0;
  s.b = p1;
  s.radius = radius;
  s.center = (p0 + p1) * 0.5f;
  s.bounds = SegmentBounds(p0, p1, radius);
  return s;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.axis[0] = rotation * Vector3::Right();
  s.axis[1] = rotation * Vector3::Up();
  s.axis[2] = rotation * Vector3::Forward();
  s.half = halfExtents;
  Vector3 e;
  for (int i = 0; i < 3; ++i) {
    // Each axis adds its absolute share, giving the tightest world-aligned bounds: a box of half
    // size 1 turned 45 degrees about Up reaches about 1.414 along x.
    float extent = std::fabs(Component(s.axis[0], i)) * halfExtents.x + std::fabs(Component(s.axis[1], i)) * halfExtents.y +
                   std::fabs(Component(s.axis[2], i)) * halfExtents.z;
    e = WithComponent(e, i, extent);
  }
  s.bounds = {center - e, center + e};
  return s;
}

namespace ShapeMath {

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  if (len2 < 1e-12f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

float SqrDistanceSegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1) {
  Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  constexpr float kTiny = 1e-12f;
  // Segments of no length act as points; these branches keep the divisions by a and e away from
  // zero.
  if (a <= kTiny && e <= kTiny) return r.SqrMagnitude();
  if (a <= kTiny) {
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= kTiny) {
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // For parallel segments denom vanishes and many pairs are equally near, so s starts at 0 and
      // the clamping of t below corrects it.
      s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves the segment it is pinned to that end, and s must be solved again for the
      // nearest point to it.
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).SqrMagnitude();
}

float SqrDistanceSegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box) {
  // In the box's frame the squared distance along the segment is a convex function made of
  // quadratic pieces, one per stretch where each coordinate stays below, inside or above the
  // box; the pieces break where a coordinate crosses a face plane. The least of each piece's
  // minimum is the exact answer.
  Vector3 a = ToLocal(box, p0), d = ToLocal(box, p1) - a;
  float h[3] = {box.half.x, box.half.y, box.half.z};
  float start[3] = {a.x, a.y, a.z}, step[3] = {d.x, d.y, d.z};
  float cuts[8];
  int n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A coordinate that doesn't change crosses no face, and dividing by its step would blow up.
    if (std::fabs(step[i]) < 1e-12f) continue;
    for (float face : {-h[i], h[i]}) {
      // With half 1 and a coordinate running from -3 to 3, the cuts fall at 1/3 and 2/3.
      float t = (face - start[i]) / step[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  cuts[n++] = 1.0f;
  for (int k = 1; k < n; ++k)  // at most eight: insertion sort
    for (int m = k; m > 0 && cuts[m - 1] > cuts[m]; --m) std::swap(cuts[m - 1], cuts[m]);
  auto at = [&](float t) { return SqrDistancePointLocalBox(a + d * t, box.half); };
  float best = std::min(at(0.0f), at(1.0f));
  for (int k = 0; k + 1 < n; ++k) {
    float lo = cuts[k], hi = cuts[k + 1];
    if (hi - lo < 1e-9f) continue;
    float mid = (lo + hi) * 0.5f;
    // On this piece, the squared distance is the sum over the axes outside the box.
    float qa = 0.0f, qb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float c = start[i] + step[i] * mid;
      float face;
      if (c > h[i]) face = h[i];
      else if (c < -h[i]) face = -h[i];
      else continue;
      qa += step[i] * step[i];
      qb += 2.0f * step[i] * (start[i] - face);
    }
    // The vertex of the quadratic, held within its piece. When qa is zero the distance is constant
    // there, so any point will do.
    float t = qa > 1e-12f ? Mathf::Clamp(-qb / (2.0f * qa), lo, hi) : lo;
    best = std::min(best, at(t));
  }
  return best;
}

bool Overlap(const WorldShape& s, const WorldShape& t, float skin) {
  // The cheap bounds test goes first, widened by the skin so that it can't reject a pair the near
  // test would accept.
  return s.bounds.Expanded(skin).Overlaps(t.bounds) && OverlapNear(s, t, skin);
}

// At least one shape must be a box, in either order; the code below picks out which is the round
// one.
bool OverlapWithBox(const WorldShape& s, const WorldShape& t, float skin) {
  if (s.kind == ShapeKind::Box && t.kind == ShapeKind::Box) return BoxBoxOverlap(s, t, skin);
  const WorldShape& round = s.kind == ShapeKind::Round ? s : t;
  const WorldShape& box = s.kind == ShapeKind::Box ? s : t;
  float r = round.radius + skin;
  // A sphere needs just one point-to-box distance.
  if (round.a == round.b) return SqrDistancePointLocalBox(ToLocal(box, round.a), box.half) <= r * r;
  // The box's centre inside the capsule, or its bounding sphere clear of it, settles most
  // cases without the exact test.
  float centerDistance2 = SqrDistancePointSegment(box.center, round.a, round.b);
  if (centerDistance2 <= r * r) return true;
  // The box lies within half.Magnitude() of its centre: half (3, 4, 0) and r = 1 rule out centre
  // distances above 6.
  float reach = r + box.half.Magnitude();
  if (centerDistance2 > reach * reach) return false;
  return SqrDistanceSegmentBox(round.a, round.b, box) <= r * r;
}

std::optional<ShapeRayHit> Raycast(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance) {
  if (s.kind == ShapeKind::Box) return RayBox(s, origin, direction, maxDistance);
  if ((s.b - s.a).SqrMagnitude() < 1e-12f) return RaySphere(s.a, s.radius, origin, direction, maxDistance);
  return RayCapsule(s, origin, direction, maxDistance);
}

}  // namespace ShapeMath

}  // namespace bt
