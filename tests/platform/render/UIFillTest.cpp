/*
 * Checks the triangles that stand for the filled part of an image, laid out in a unit square. Each
 * case is tested twice: the total area gives the amount, and one point inside and one outside give
 * the side it lies on, since a fill from the wrong edge can have the right area.
 */
#include <gtest/gtest.h>

#include "platform/render/UIFill.h"

namespace {

using bt::FillMethod;
using bt::ImageType;
using bt::UIFill;
using bt::Vector2;

struct FillCase {
  ImageType type;
  FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float area;
  Vector2 inside;   // a point the fill covers (ignored when the area is 0)
  Vector2 outside;  // a point it leaves out (ignored when the area is 1)
};

// A point is inside a triangle when it lies on the same side of all three edges, whichever way the
// triangle winds; points on an edge count as covered. For (0,0), (1,0), (0,1) the point
// (0.25,0.25) gives 0.25, 0.5, 0.25 and is inside, while (1,1) gives 1 and -1 and is not.
bool Covers(const std::vector<Vector2>& t, Vector2 p) {
  auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

TEST(UIFillTest, ShowsTheFilledPartOfTheImage) {
  // The simple image ignores its amount of 0.3 and covers everything. A horizontal fill from
  // origin 1 starts at the right: 0.25 covers x from 0.75 on, so 0.8 is in and 0.7 out.
  const FillCase cases[] = {
      {ImageType::Simple, FillMethod::Horizontal, 0, 0.3f, true, 1.0f, {0.9f, 0.5f}, {}},
      {ImageType::Filled, FillMethod::Horizontal, 0, 0.66f, true, 0.66f, {0.6f, 0.5f}, {0.7f, 0.5f}},
      {ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, true, 0.25f, {0.8f, 0.5f}, {0.7f, 0.5f}},
      {ImageType::Filled, FillMethod::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
      {ImageType::Filled, FillMethod::Vertical, 1, 0.5f, true, 0.5f, {0.5f, 0.6f}, {0.5f, 0.4f}},
      {ImageType::Filled, FillMethod::Radial360, 2, 0.25f, true, 0.25f, {0.9f, 0.9f}, {0.1f, 0.9f}},
      {ImageType::Filled, FillMethod::Radial360, 2, 0.25f, false, 0.25f, {0.1f, 0.9f}, {0.9f, 0.9f}},
      {ImageType::Filled, FillMethod::Radial360, 0, 0.5f, true, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
      {ImageType::Filled, FillMethod::Radial360, 0, 0.75f, true, 0.75f, {0.9f, 0.9f}, {0.9f, 0.1f}},
      {ImageType::Filled, FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0.1f, 0.9f}, {0.9f, 0.9f}},
      {ImageType::Filled, FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.9f}, {0.9f, 0.2f}},
      {ImageType::Filled, FillMethod::Radial360, 0, 0.0f, true, 0.0f, {}, {0.5f, 0.1f}},
      {ImageType::Filled, FillMethod::Radial90, 3, 1.0f, false, 1.0f, {0.1f, 0.9f}, {}},
  };
  for (const FillCase& c : cases) {
    auto t = UIFill::Triangles(c.type, c.method, c.origin, c.amount, c.clockwise);
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount
                                    << (c.clockwise ? " cw" : " ccw"));
    EXPECT_NEAR(UIFill::Area(t), c.area, 1e-3f);
    if (c.area > 0) {
      EXPECT_TRUE(Covers(t, c.inside));
    }
    if (c.area < 1) {
      EXPECT_FALSE(Covers(t, c.outside));
    }
  }
}

}  // namespace
