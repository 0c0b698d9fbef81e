/*
 * Turns a fill amount into a triangle list in the unit square, and sums such a list's area. Linear
 * fills become one rectangle. Radial fills become a fan whose rim points are found by casting rays
 * from the pivot to the square's edge. Winding differs between rectangles and counter-clockwise
 * fans, so callers cannot rely on one facing.
 */
#include "platform/render/UIFill.h"

#include <algorithm>
#include <cmath>

namespace bt {

namespace {

void AddRect(std::vector<Vector2>& out, Vector2 lo, Vector2 hi) {
  out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

// Where a ray from `p` (inside or on the square) leaves the unit square.
Vector2 Exit(Vector2 p, float degrees) {
  const float dx = Mathf::Cos(degrees * kDeg2Rad), dy = Mathf::Sin(degrees * kDeg2Rad);
  // The nearest wall ahead wins; near-zero components are skipped so that an axis-parallel ray
  // never divides by zero. From a point on an edge heading outwards, t is 0 and the point itself
  // returns.
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -p.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -p.y / dy);
  return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

// A fan around `pivot` from `start` degrees turning by `sweep` (negative: clockwise).
void AddFan(std::vector<Vector2>& out, Vector2 pivot, float start, float sweep) {
  std::vector<float> steps{0.0f};
  for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    // A corner that is the pivot has no direction to measure.
    if (Vector2::Distance(corner, pivot) < 1e-6f) continue;
    float a = Mathf::Atan2(corner.y - pivot.y, corner.x - pivot.x) / kDeg2Rad - start;
    // The corner's turn from the start, counted in the sweep's direction.
    a = std::fmod(sweep < 0 ? -a : a, 360.0f);
    if (a < 0) a += 360.0f;
    // Corners inside the sweep must be steps, or a triangle's straight outer side would cut them
    // off. Those at either end would only add empty triangles.
    if (a > 1e-4f && a < std::fabs(sweep) - 1e-4f) steps.push_back(a);
  }
  steps.push_back(std::fabs(sweep));
  std::sort(steps.begin(), steps.end());
  const float dir = sweep < 0 ? -1.0f : 1.0f;
  for (size_t i = 0; i + 1 < steps.size(); ++i)
    out.insert(out.end(), {pivot, Exit(pivot, start + dir * steps[i]), Exit(pivot, start + dir * steps[i + 1])});
}

}  // namespace

std::vector<Vector2> UIFill::Triangles(ImageType type, FillMethod method, int origin, float amount, bool clockwise) {
  std::vector<Vector2> out;
  const float f = std::clamp(amount, 0.0f, 1.0f);
  if (type != ImageType::Filled || f >= 1.0f) {
    AddRect(out, {0, 0}, {1, 1});
    return out;
  }
  if (f <= 0.0f) return out;
  // Wraps negatives too: -1 becomes 3, keeping the array lookups below in range.
  origin = ((origin % 4) + 4) % 4;
  switch (method) {
    case FillMethod::Horizontal:
      if (origin == 1) AddRect(out, {1 - f, 0}, {1, 1});
      else AddRect(out, {0, 0}, {f, 1});
      break;
    case FillMethod::Vertical:
      if (origin == 1) AddRect(out, {0, 1 - f}, {1, 1});
      else AddRect(out, {0, 0}, {1, f});
      break;
    case FillMethod::Radial90: {
      // Pivot corners: bottom left, top left, top right, bottom right; clockwise starts on
      // the edge that a clock hand reaches first.
      const Vector2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float cwStart[4] = {90, 0, -90, 180};
      float start = clockwise ? cwStart[origin] : cwStart[origin] - 90.0f;
      // For origin 0, clockwise, f = 0.5: start 90, sweep -45, giving the single triangle (0,0),
      // (0,1), (1,1).
      AddFan(out, pivots[origin], start, (clockwise ? -90.0f : 90.0f) * f);
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float cwStart[4] = {180, 90, 0, -90};
      float start = clockwise ? cwStart[origin] : cwStart[origin] - 180.0f;
      AddFan(out, pivots[origin], start, (clockwise ? -180.0f : 180.0f) * f);
      break;
    }
    case FillMethod::Radial360: {
      const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      // Half a counter-clockwise turn from the bottom meets corners at 45 and 135 degrees, so
      // three triangles cover the right half.
      AddFan(out, {0.5f, 0.5f}, starts[origin], (clockwise ? -360.0f : 360.0f) * f);
      break;
    }
  }
  return out;
}

float UIFill::Area(const std::vector<Vector2>& t) {
  float area = 0.0f;
  // The absolute value makes winding irrelevant; overlapping triangles would count twice.
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    area += 0.5f * std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y));
  return area;
}

}  // namespace bt
