// The rectangle of a UI element, as a behaviour on its entity. The entity's transform carries
// the hierarchy, rotation and scale; the rectangle adds anchors, pivot and size relative to the
// parent's rectangle and keeps the entity's local position at the anchored position.
//
//   auto* rt = entity->AddBehaviour<bt::RectTransform>();
//   rt->SetAnchors({0, 1}, {0, 1});          // top-left corner of the parent
//   rt->SetPivot({0, 1});
//   rt->SetAnchoredPosition({20, -20});      // 20 units right of and below that corner
//   rt->SetSizeDelta({200, 80});
//   rt->SetSize({300, 80});                  // grows to the right, the pivot stays put
//
// Units are the parent's local units: pixels / scale factor on a screen-space canvas.
// Where the entity already is when the rectangle is added, and any later direct move of it
// (SetPosition to a screen point, say), is taken as the anchored position.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/BehaviourCache.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {

class Canvas;

/// An axis-aligned rectangle by its lower-left corner and size.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  /// The overlap of two rectangles (zero-sized when they do not overlap).
  static Rect Intersect(const Rect& a, const Rect& b);
  static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  constexpr bool operator==(const Rect&) const = default;
};

class RectTransform : public Behaviour {
 public:
  /// Anchors as fractions of the parent's rectangle [limit: 0..1, min <= max per axis].
  Vector2 AnchorMin() const { return m_anchorMin; }
  Vector2 AnchorMax() const { return m_anchorMax; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  /// The point the element turns, scales and is placed around, as a fraction of its own size.
  Vector2 Pivot() const { return m_pivot; }
  void SetPivot(Vector2 p);
  /// Position of the pivot relative to the anchor reference point.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// Size added to the span of the anchors (the full size when both anchors coincide).
  Vector2 SizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 d);
  /// Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  /// The rectangle in the entity's local space (the pivot is the origin).
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }
  /// Resizes to `size`, moving the lower-left offset by -delta x pivot and the upper-right one
  /// by +delta x (1 - pivot), so the pivot keeps its place.
  void SetSize(Vector2 size);
  void SetWidth(float w) { SetSize({w, Height()}); }
  void SetHeight(float h) { SetSize({Width(), h}); }

  /// World corners: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  /// The parent's rectangle (its local space), or an empty one at the origin without a parent rectangle.
  Rect ParentRect() const;
  /// Brings the entity's local position in line with the anchored position (parents first).
  void SyncLayout() const;

  std::string TypeName() const override { return "RectTransform"; }

 private:
  /// The rectangle of the parent entity, if it has one.
  RectTransform* ParentRectTransform() const;
  /// The screen-space canvas this rectangle is the root of, if any: its size is the screen's.
  const Canvas* ScreenCanvasRoot() const;
  Rect ParentRectOf(const RectTransform* parent) const { return parent ? parent->GetRect() : Rect{}; }
  Vector2 AnchorReference(const Rect& parent) const;
  void WriteLocalPosition() const;
  void WriteLocalPosition(const Rect& parent) const;
  void DriveAsCanvasRoot(const Canvas& canvas) const;

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_sizeDelta{100.0f, 100.0f};
  mutable Vector2 m_anchoredPosition;
  mutable Vector2 m_written;          // the local x, y last written by this rectangle
  mutable bool m_hasWritten = false;
  // Layout asks these every frame for every widget up the tree.
  BehaviourCache<RectTransform> m_parentRect;
  BehaviourCache<Canvas> m_canvas;
};

/// The rectangle on `entity`, added when missing, cached in `cache`.
RectTransform& RectTransformOf(Entity& entity, Ref<RectTransform>& cache);

}  // namespace bt
