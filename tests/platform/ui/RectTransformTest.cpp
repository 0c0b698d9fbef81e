/*
 * Checks the arithmetic that links anchors, pivot, size delta, anchored position and world
 * corners, and that it holds when the parent, the canvas or the screen changes. Fixture widgets
 * hang from the parent's lower-left corner, while stretched children get their anchors set by
 * hand. The tests change a value and read the result back without running a frame, so the layout
 * must be current at once. In the corner arrays index 0 is the lower-left and index 2 the
 * upper-right.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"

namespace {

using bt::Vector2;
using bt::Vector3;

// Compares x and y to within 0.001; a difference in z goes unnoticed.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct SizeCase {
  Vector2 pivot;
};

class SetSizeKeepsPivot : public UIFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SetSizeKeepsPivot, PivotStaysAndCornersMoveByPivotShare) {
  bt::Entity* e = Widget("panel", {400, 300}, {200, 100});
  auto* rt = e->GetBehaviour<bt::RectTransform>();
  // The pivot is set before the corners are recorded, so the comparison sees the effect of SetSize
  // alone.
  rt->SetPivot(GetParam().pivot);
  Vector3 before[4];
  rt->GetWorldCorners(before);
  Vector3 pivotBefore = e->Position();

  // With pivot (0.25, 0.75), 100 more units of width move the left edge 25 to the left and the
  // right edge 75 to the right; 60 fewer of height raise the bottom by 45 and lower the top by 15.
  rt->SetSize({300, 40});

  Vector3 after[4];
  rt->GetWorldCorners(after);
  ExpectNear(e->Position(), pivotBefore);
  EXPECT_NEAR(rt->Width(), 300.0f, 1e-3f);
  EXPECT_NEAR(rt->Height(), 40.0f, 1e-3f);
  Vector2 p = GetParam().pivot;
  // Lower-left moves by -delta x pivot, upper-right by +delta x (1 - pivot); delta = (100, -60).
  ExpectNear(after[0], before[0] + Vector3{-100 * p.x, 60 * p.y, 0});
  ExpectNear(after[2], before[2] + Vector3{100 * (1 - p.x), -60 * (1 - p.y), 0});
}

INSTANTIATE_TEST_SUITE_P(Pivots, SetSizeKeepsPivot,
                         ::testing::Values(SizeCase{{0, 0}}, SizeCase{{0.5f, 0.5f}}, SizeCase{{1, 1}},
                                           SizeCase{{0.25f, 0.75f}}));

class RectLayout : public UIFixture {};

TEST_F(RectLayout, StretchedChildFollowsItsParentsSize) {
  bt::Entity* parent = Widget("parent", {500, 500}, {200, 100});
  bt::Entity* child = engine.GetScene().CreateEntity("child", parent);
  auto* rt = child->AddBehaviour<bt::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-20, -20});  // a 10-unit margin all round
  EXPECT_EQ(rt->Size(), (Vector2{180, 80}));

  // The parent grows about its centre to x 300 to 700 and y 450 to 550, and the margin of 10
  // leaves the child 310 to 690 by 460 to 540.
  parent->GetBehaviour<bt::RectTransform>()->SetSize({400, 100});
  Vector3 c[4];
  rt->GetWorldCorners(c);
  ExpectNear(c[0], {310, 460, 0});
  ExpectNear(c[2], {690, 540, 0});
}

TEST_F(RectLayout, ScreenCanvasCoversTheScreenAndAnchorsFollowAResize) {
  bt::Entity* corner = engine.GetScene().CreateEntity("corner", canvasEntity);
  auto* rt = corner->AddBehaviour<bt::RectTransform>();
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({50, 50});
  rt->SetAnchoredPosition({-10, -10});
  Vector3 c[4];
  rt->GetWorldCorners(c);
  ExpectNear(c[2], {990, 990, 0});

  // The corner keeps its distance of 10 from the new edges: 800 - 10 = 790 and 600 - 10 = 590,
  // with the lower-left 50 units below and to the left of that.
  input.SetScreenSize(800, 600);
  rt->GetWorldCorners(c);
  ExpectNear(c[2], {790, 590, 0});
  ExpectNear(c[0], {740, 540, 0});
}

TEST_F(RectLayout, ScaledCanvasMapsUnitsToPixels) {
  canvas->SetReferenceResolution({500, 500}, 0.5f);  // the 1000-pixel screen doubles every unit
  bt::Entity* e = Widget("w", {100, 100}, {50, 20});
  // In canvas units the widget spans 75 to 125 by 90 to 110. Doubled, that starts at (150, 180)
  // and measures 100 x 40.
  EXPECT_EQ(ui.ScreenRect(*e->GetBehaviour<bt::RectTransform>()), (bt::Rect{150, 180, 100, 40}));
}

TEST_F(RectLayout, MovingTheEntityDirectlyBecomesTheAnchoredPosition) {
  bt::Entity* e = Widget("knob", {100, 100}, {10, 10});
  auto* rt = e->GetBehaviour<bt::RectTransform>();
  // Local positions are relative to the canvas's pivot at the screen centre.
  e->SetLocalPosition({-370, -410, 0});
  // The anchor, the canvas's lower-left corner, lies at (-500, -500) from the centre, so -370 and
  // -410 become 130 and 90. The way back turns 20 into -480.
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{130, 90}));
  rt->SetAnchoredPosition({20, 20});
  EXPECT_EQ(e->LocalPosition(), (Vector3{-480, -480, 0}));
}

TEST_F(RectLayout, EntityPlacedBeforeItsRectangleStaysWhereItWasPut) {
  bt::Entity* marker = engine.GetScene().CreateEntity("OnScreen", canvasEntity);
  // The position is set while the entity has no rectangle yet. Adding one has to take that point
  // over as the pivot's place instead of resetting it.
  marker->SetPosition({120, 640, 5});  // a screen point with its depth
  auto* rt = marker->AddBehaviour<bt::RectTransform>();
  rt->SetSizeDelta({10, 10});
  EXPECT_EQ(ui.ScreenRect(*rt), (bt::Rect{115, 635, 10, 10}));
  marker->SetPosition({300, 200, 5});
  EXPECT_EQ(ui.ScreenRect(*rt), (bt::Rect{295, 195, 10, 10}));
}

TEST_F(RectLayout, StretchedChildResizedInsideItsParentKeepsItsPivot) {
  bt::Entity* parent = Widget("parent", {500, 500}, {200, 100});
  bt::Entity* child = engine.GetScene().CreateEntity("child", parent);
  auto* rt = child->AddBehaviour<bt::RectTransform>();
  rt->SetAnchors({0, 0}, {0.5f, 1});
  rt->SetPivot({0, 0.5f});
  rt->SetSizeDelta({-10, -20});  // 90 x 80 inside the parent's left half
  Vector3 pivotBefore = child->Position();
  rt->SetSize({150, 60});
  EXPECT_EQ(rt->Size(), (Vector2{150, 60}));
  // The anchors span 100 units each way, half the parent's width and its full height, so a size of
  // 150 x 60 needs a delta of (50, -40).
  EXPECT_EQ(rt->SizeDelta(), (Vector2{50, -40}));
  ExpectNear(child->Position(), pivotBefore);
}

TEST_F(RectLayout, ChildFollowsTheRectangleItsParentGainsLosesOrIsSwappedFor) {
  // A parent without a rectangle gives an empty one at its origin.
  bt::Entity* holder = engine.GetScene().CreateEntity("holder");
  bt::Entity* child = engine.GetScene().CreateEntity("child", holder);
  auto* rt = child->AddBehaviour<bt::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-20, -20});
  // With nothing to stretch over, the size is the delta alone, and it is not clamped at zero.
  EXPECT_EQ(rt->Size(), (Vector2{-20, -20}));

  auto* holderRect = holder->AddBehaviour<bt::RectTransform>();
  holderRect->SetSizeDelta({300, 200});
  EXPECT_EQ(rt->Size(), (Vector2{280, 180})) << "the rectangle the parent gains";

  child->SetParent(Widget("other", {500, 500}, {100, 50}), false);
  EXPECT_EQ(rt->Size(), (Vector2{80, 30})) << "the new parent's rectangle";

  child->SetParent(holder, false);
  // Destroys the rectangle but not its entity, so `holder` can take a canvas further down.
  // `holderRect` must not be used after this.
  engine.GetScene().Destroy(holderRect);
  EXPECT_EQ(rt->Size(), (Vector2{-20, -20})) << "a destroyed rectangle is gone at once";

  // An entity that becomes a screen-space canvas root covers the screen.
  holder->AddBehaviour<bt::Canvas>();
  EXPECT_EQ(holder->GetBehaviour<bt::RectTransform>()->Size(), (Vector2{1000, 1000}));
  EXPECT_EQ(rt->Size(), (Vector2{980, 980}));
}

TEST_F(RectLayout, OffsetsDescribeTheSameRectangle) {
  bt::Entity* e = Widget("w", {100, 100}, {40, 20});
  auto* rt = e->GetBehaviour<bt::RectTransform>();
  EXPECT_EQ(rt->OffsetMin(), (Vector2{80, 90}));
  EXPECT_EQ(rt->OffsetMax(), (Vector2{120, 110}));
  // Only the upper-right corner moves: the width becomes 140 - 80 = 60 and the lower-left offset
  // stays.
  rt->SetOffsetMax({140, 110});
  EXPECT_EQ(rt->Size(), (Vector2{60, 20}));
  EXPECT_EQ(rt->OffsetMin(), (Vector2{80, 90}));
}

}  // namespace
