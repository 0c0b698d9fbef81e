/*
 * Turns distance functions into smoothed, layered pixels. The shape functions return closures that
 * own copies of their parameters, and the combinators nest such closures, so a shape can outlive
 * the code that built it. Fill evaluates the shape once per pixel and blends the paint over what
 * is there; Stroke reduces to Fill with a derived shape. The canvas stays premultiplied until
 * ToBitmap converts a copy, so painting may continue afterwards.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>

namespace icons {

IconPainter::IconPainter(int size) : m_size(size), m_pixels(static_cast<size_t>(size * size), Color::Clear()) {}

void IconPainter::Fill(const Shape& shape, Color color) {
  Fill(shape, [color](Vector2) { return color; });
}

void IconPainter::Fill(const Shape& shape, const Paint& paint) {
  float pixel = 1.0f / static_cast<float>(m_size);
  for (int row = 0; row < m_size; ++row)
    for (int col = 0; col < m_size; ++col) {
      // Samples the pixel's centre and flips y, since rows count downwards: row 0 of 128 lies at y
      // 0.996.
      Vector2 p{(static_cast<float>(col) + 0.5f) * pixel, 1.0f - (static_cast<float>(row) + 0.5f) * pixel};
      // Distance in pixels becomes coverage: 0.5 on the outline, 1 from half a pixel inside, 0
      // from half a pixel outside.
      float coverage = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      Color c = paint(p);
      float a = c.a * coverage;
      Color& dst = m_pixels[static_cast<size_t>(row * m_size + col)];
      // Source-over blending: dst is already multiplied by its alpha, the paint's colour is not.
      // Alpha 0.5 over 0.5 gives 0.75.
      dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a), a + dst.a * (1 - a)};
    }
}

void IconPainter::Stroke(const Shape& shape, float width, Color color) {
  Fill([shape, width](Vector2 p) { return std::fabs(shape(p)) - width * 0.5f; }, color);
}

bt::Bitmap IconPainter::ToBitmap() const {
  bt::Bitmap out(m_size, m_size);
  for (int row = 0; row < m_size; ++row)
    for (int col = 0; col < m_size; ++col) {
      Color c = m_pixels[static_cast<size_t>(row * m_size + col)];
      // Undoes the premultiplication; fully clear pixels are skipped to avoid dividing by zero.
      if (c.a > 0.0f) c = {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
      out.SetPixel(col, row, c);
    }
  return out;
}

Shape Circle(Vector2 centre, float radius) {
  return [=](Vector2 p) { return (p - centre).Magnitude() - radius; };
}

Shape Ellipse(Vector2 centre, float rx, float ry) {
  // Not an exact distance, but close enough near the outline for edge smoothing.
  return [=](Vector2 p) {
    Vector2 q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
    return (q.Magnitude() - 1.0f) * std::min(rx, ry);
  };
}

Shape Box(Vector2 centre, Vector2 half, float r) {
  return [=](Vector2 p) {
    // Shrinks the box by r, then the final subtraction grows it back with round corners; r should
    // not exceed the smaller half extent.
    Vector2 d{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
    Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(d.x, d.y), 0.0f) - r;
  };
}

Shape Polygon(std::vector<Vector2> pts) {
  return [pts = std::move(pts)](Vector2 p) {
    float best = 1e9f;
    bool inside = false;
    // j starts at the last point, which closes the outline.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vector2 a = pts[j], b = pts[i];
      Vector2 e = b - a, w = p - a;
      // Neighbouring points must differ, or this divides zero by zero.
      float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
      best = std::min(best, (w - e * t).Magnitude());
      // Each edge crossed to the right of p flips the state. Horizontal edges fail the first test,
      // so the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Star(Vector2 c, float outer, float inner, int points) {
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    float angle = bt::kPi * 0.5f + bt::kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
  }
  return Polygon(std::move(pts));
}

Shape Regular(Vector2 c, float radius, int sides, float turnDeg) {
  std::vector<Vector2> pts;
  for (int i = 0; i < sides; ++i) {
    float angle = bt::kPi * 0.5f + turnDeg * bt::kDeg2Rad + 2.0f * bt::kPi * static_cast<float>(i) / static_cast<float>(sides);
    pts.push_back({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
  }
  return Polygon(std::move(pts));
}

Shape Capsule(Vector2 a, Vector2 b, float radius) {
  return [=](Vector2 p) {
    Vector2 e = b - a, w = p - a;
    // The lower bound lets a equal b, which gives a circle.
    float t = std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-9f), 0.0f, 1.0f);
    return (w - e * t).Magnitude() - radius;
  };
}

Shape Union(Shape a, Shape b) {
  return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape cut) {
  return [=](Vector2 p) { return std::max(a(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Vector2 p) { return std::max(a(p), b(p)); };
}

Paint Vertical(Color bottom, Color top, float y0, float y1) {
  // y0 and y1 must differ.
  return [=](Vector2 p) { return Color::Lerp(bottom, top, (p.y - y0) / (y1 - y0)); };
}

// Factors above 1 brighten until a channel reaches 1; alpha is kept.
Color Shade(Color c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

}  // namespace icons
