// A drawing made of plain shapes (circles, ellipses, rounded boxes, polygons) with flat or
// vertical-gradient fills, in the unit square (x right, y up) like IconPainter's shapes. The
// same layers paint pixels and write an SVG, so the game's icon has a scalable form that is
// the raster one's twin.
#pragma once

#include <string>
#include <vector>

#include "IconPainter.h"

namespace icons {

struct VectorLayer {
  enum class Kind { Circle, Ellipse, Box, Polygon };
  Kind kind = Kind::Circle;
  Vector2 centre;
  Vector2 radii;        // circle: x; ellipse: both; box: the half size (corners included)
  float corner = 0.0f;  // box: corner radius
  std::vector<Vector2> points;  // polygon
  // Flat when bottom and top are the same colour; else a blend from `bottom` at y0 to `top` at y1.
  Color bottom, top;
  float y0 = 0.0f, y1 = 1.0f;
};

class VectorDrawing {
 public:
  void Circle(Vector2 centre, float radius, Color colour);
  void Ellipse(Vector2 centre, float rx, float ry, Color colour);
  void Ellipse(Vector2 centre, float rx, float ry, Color bottom, Color top, float y0, float y1);
  void Box(Vector2 centre, Vector2 half, float corner, Color colour);
  void Box(Vector2 centre, Vector2 half, float corner, Color bottom, Color top, float y0, float y1);
  void Polygon(std::vector<Vector2> points, Color colour);
  void Polygon(std::vector<Vector2> points, Color bottom, Color top, float y0, float y1);

  /// Fills every layer, in order, with IconPainter's shapes and paints.
  void Paint(IconPainter& painter) const;
  /// The drawing as an SVG document of `size` x `size` pixels.
  std::string Svg(int size) const;

 private:
  std::vector<VectorLayer> m_layers;
};

}  // namespace icons
