/*
 * Records shapes as a list of layers and plays that list back in two ways, as fills on an
 * IconPainter or as SVG elements. The adding methods just append, and both outputs walk the list
 * in the same order, so a later layer covers an earlier one in either form. Coordinates stay y up
 * in the list and are flipped while the SVG text is written. A new kind of layer needs a case in
 * both Paint() and Svg().
 */
#include "VectorDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace icons {

namespace {

// Sets what the kinds have in common; the caller adds the geometry that its kind reads.
VectorLayer Layer(VectorLayer::Kind kind, Color bottom, Color top, float y0, float y1) {
  VectorLayer layer;
  layer.kind = kind;
  layer.bottom = bottom;
  layer.top = top;
  layer.y0 = y0;
  layer.y1 = y1;
  return layer;
}

// Exact comparison is enough, since the single-colour overloads pass one colour twice. y0 and y1
// play no part.
bool Flat(const VectorLayer& layer) {
  const Color& a = layer.bottom;
  const Color& b = layer.top;
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// SVG's y runs down; the drawing's runs up.
std::string Number(float value) {
  char text[32];
  // Four significant digits hide float noise such as 0.42000002. snprintf follows the C locale,
  // and a decimal comma would break the SVG's coordinates.
  std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
  return text;
}
std::string X(float x) { return Number(x); }
std::string Y(float y) { return Number(1.0f - y); }

std::string Hex(Color c) {
  // The clamp keeps each channel at two hex digits: 1.25 would become 319, or 13f, and overrun the
  // seven characters that fit. Alpha is left out here and written as an opacity attribute.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

// ` name="value"` (appends only: GCC 12 warns falsely on "literal" + std::string chains).
void Attr(std::string& out, const char* name, const std::string& value) {
  // The value is not escaped, so it must hold no quote, ampersand or angle bracket.
  out.append(" ").append(name).append("=\"").append(value).append("\"");
}

// Writes into an element whose tag is still open, and puts a gradient's definition into `defs`.
// The layer index keeps ids unique; flat layers leave gaps in the numbering.
void AppendFill(std::string& out, const VectorLayer& layer, int index, std::string& defs) {
  if (Flat(layer)) {
    Attr(out, "fill", Hex(layer.bottom));
    if (layer.bottom.a < 1.0f) Attr(out, "fill-opacity", Number(layer.bottom.a));
    return;
  }
  std::string id = "g";
  id += std::to_string(index);
  defs.append("<linearGradient");
  Attr(defs, "id", id);
  // y0 and y1 are positions in the drawing, not fractions of the shape's own box, which is SVG's
  // default. The saucer's hull, 0.32 to 0.6, gives y1 0.68 and y2 0.4, so the first stop is the
  // bottom colour.
  Attr(defs, "gradientUnits", "userSpaceOnUse");
  Attr(defs, "x1", "0");
  Attr(defs, "y1", Y(layer.y0));
  Attr(defs, "x2", "0");
  Attr(defs, "y2", Y(layer.y1));
  defs.append(">");
  for (auto [offset, colour] : {std::pair{"0", layer.bottom}, std::pair{"1", layer.top}}) {
    defs.append("<stop");
    Attr(defs, "offset", offset);
    Attr(defs, "stop-color", Hex(colour));
    Attr(defs, "stop-opacity", Number(colour.a));
    defs.append("/>");
  }
  defs.append("</linearGradient>\n");
  Attr(out, "fill", std::string("url(#").append(id).append(")"));
}

}  // namespace

void VectorDrawing::Circle(Vector2 centre, float radius, Color colour) {
  VectorLayer layer = Layer(VectorLayer::Kind::Circle, colour, colour, 0.0f, 1.0f);
  layer.centre = centre;
  layer.radii = {radius, radius};
  m_layers.push_back(std::move(layer));
}

// The range 0 to 1 is a filler: with equal colours the layer counts as flat and the range is not
// read.
void VectorDrawing::Ellipse(Vector2 centre, float rx, float ry, Color colour) { Ellipse(centre, rx, ry, colour, colour, 0.0f, 1.0f); }

void VectorDrawing::Ellipse(Vector2 centre, float rx, float ry, Color bottom, Color top, float y0, float y1) {
  VectorLayer layer = Layer(VectorLayer::Kind::Ellipse, bottom, top, y0, y1);
  layer.centre = centre;
  layer.radii = {rx, ry};
  m_layers.push_back(std::move(layer));
}

void VectorDrawing::Box(Vector2 centre, Vector2 half, float corner, Color colour) {
  Box(centre, half, corner, colour, colour, 0.0f, 1.0f);
}

void VectorDrawing::Box(Vector2 centre, Vector2 half, float corner, Color bottom, Color top, float y0, float y1) {
  VectorLayer layer = Layer(VectorLayer::Kind::Box, bottom, top, y0, y1);
  layer.centre = centre;
  layer.radii = half;
  layer.corner = corner;
  m_layers.push_back(std::move(layer));
}

void VectorDrawing::Polygon(std::vector<Vector2> points, Color colour) { Polygon(std::move(points), colour, colour, 0.0f, 1.0f); }

void VectorDrawing::Polygon(std::vector<Vector2> points, Color bottom, Color top, float y0, float y1) {
  VectorLayer layer = Layer(VectorLayer::Kind::Polygon, bottom, top, y0, y1);
  layer.points = std::move(points);
  m_layers.push_back(std::move(layer));
}

void VectorDrawing::Paint(IconPainter& painter) const {
  for (const VectorLayer& layer : m_layers) {
    Shape shape;
    switch (layer.kind) {
      // The icons:: prefix is needed: inside this class, a plain Circle would find the member
      // function of that name.
      case VectorLayer::Kind::Circle: shape = icons::Circle(layer.centre, layer.radii.x); break;
      case VectorLayer::Kind::Ellipse: shape = icons::Ellipse(layer.centre, layer.radii.x, layer.radii.y); break;
      case VectorLayer::Kind::Box: shape = icons::Box(layer.centre, layer.radii, layer.corner); break;
      case VectorLayer::Kind::Polygon: shape = icons::Polygon(layer.points); break;
    }
    if (Flat(layer)) painter.Fill(shape, layer.bottom);
    else painter.Fill(shape, Vertical(layer.bottom, layer.top, layer.y0, layer.y1));
  }
}

std::string VectorDrawing::Svg(int size) const {
  std::string defs, body;
  for (size_t i = 0; i < m_layers.size(); ++i) {
    const VectorLayer& l = m_layers[i];
    switch (l.kind) {
      case VectorLayer::Kind::Circle:
        body.append("<circle");
        Attr(body, "cx", X(l.centre.x));
        Attr(body, "cy", Y(l.centre.y));
        Attr(body, "r", Number(l.radii.x));
        break;
      case VectorLayer::Kind::Ellipse:
        body.append("<ellipse");
        Attr(body, "cx", X(l.centre.x));
        Attr(body, "cy", Y(l.centre.y));
        Attr(body, "rx", Number(l.radii.x));
        Attr(body, "ry", Number(l.radii.y));
        break;
      case VectorLayer::Kind::Box:
        body.append("<rect");
        Attr(body, "x", X(l.centre.x - l.radii.x));
        // SVG places a rect by its top left corner, so the top edge is taken first and then
        // flipped: centre 0.1 with half height 0.07 gives y 0.83.
        Attr(body, "y", Y(l.centre.y + l.radii.y));
        Attr(body, "width", Number(2.0f * l.radii.x));
        Attr(body, "height", Number(2.0f * l.radii.y));
        // With ry left out, SVG uses rx for both directions.
        Attr(body, "rx", Number(l.corner));
        break;
      case VectorLayer::Kind::Polygon: {
        std::string points;
        for (const Vector2& p : l.points) points.append(points.empty() ? "" : " ").append(X(p.x)).append(",").append(Y(p.y));
        body.append("<polygon");
        Attr(body, "points", points);
        break;
      }
    }
    // Must come before the tag is closed, as it adds the fill attributes to it.
    AppendFill(body, l, static_cast<int>(i), defs);
    body.append("/>\n");
  }
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg";
  Attr(svg, "xmlns", "http://www.w3.org/2000/svg");
  Attr(svg, "width", std::to_string(size));
  Attr(svg, "height", std::to_string(size));
  // Maps the unit square onto the whole image, so `size` changes nothing but the width and height.
  Attr(svg, "viewBox", "0 0 1 1");
  svg.append(">\n");
  if (!defs.empty()) svg.append("<defs>\n").append(defs).append("</defs>\n");
  return svg.append(body).append("</svg>\n");
}

}  // namespace icons
