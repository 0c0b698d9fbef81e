// A tiny anti-aliased painter for the game's icons: shapes are signed distance functions over
// the unit square (x right, y up, negative inside), filled or stroked in layers onto a square
// RGBA canvas.
//
//   IconPainter p(128);
//   p.Fill(Circle({0.5f, 0.5f}, 0.4f), bt::Color::Hex(0x3aa0ff));
//   p.Stroke(Circle({0.5f, 0.5f}, 0.4f), 0.04f, bt::Color::White());
//   bt::Bitmap icon = p.ToBitmap();
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace icons {

using bt::Color;
using bt::Vector2;
using Shape = std::function<float(Vector2)>;
using Paint = std::function<Color(Vector2)>;

class IconPainter {
 public:
  explicit IconPainter(int size);
  void Fill(const Shape& shape, Color color);
  void Fill(const Shape& shape, const Paint& paint);
  /// A line of `width` (unit square) along the shape's outline.
  void Stroke(const Shape& shape, float width, Color color);
  bt::Bitmap ToBitmap() const;

 private:
  int m_size;
  std::vector<Color> m_pixels;  // premultiplied, row 0 at the top
};

Shape Circle(Vector2 centre, float radius);
Shape Ellipse(Vector2 centre, float rx, float ry);
Shape Box(Vector2 centre, Vector2 half, float cornerRadius = 0.0f);
/// A closed polygon through the points (either winding).
Shape Polygon(std::vector<Vector2> points);
/// A regular star: `points` tips at `outer`, notches at `inner`, first tip straight up.
Shape Star(Vector2 centre, float outer, float inner, int points);
/// A regular polygon with `sides` corners, the first straight up.
Shape Regular(Vector2 centre, float radius, int sides, float turnDeg = 0.0f);
/// A round-ended segment.
Shape Capsule(Vector2 a, Vector2 b, float radius);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape cut);
Shape Intersect(Shape a, Shape b);
/// A vertical blend from `bottom` at y0 to `top` at y1.
Paint Vertical(Color bottom, Color top, float y0 = 0.0f, float y1 = 1.0f);
Color Shade(Color c, float factor);

}  // namespace icons
