// The part of a UI image that its fill shows, as triangles in the image's unit square
// ((0,0) lower left, (1,1) upper right): linear fills cut a rectangle, radial fills sweep a
// fan around a corner (90), an edge's middle (180) or the centre (360). Plain geometry, so
// the GL backend and headless tests share it.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIImage.h"

namespace bt {

class UIFill {
 public:
  /// Three points per triangle. A simple or sliced image, or a full fill, is the whole square.
  static std::vector<Vector2> Triangles(ImageType type, FillMethod method, int origin, float amount, bool clockwise);
  /// Sum of the triangles' areas (a fraction of the square).
  static float Area(const std::vector<Vector2>& triangles);
};

}  // namespace bt
