/*
 * Keeps an entity's local x and y at its anchor reference point plus its anchored position.
 * Setters first call SyncLayout, which works from the parents down and takes in any outside move,
 * then change a field and write the position back. Sizes come from the parent's rectangle through
 * GetRect, which reads no positions. The root of a screen-space canvas is the exception: the
 * canvas dictates its place, scale and size. The layout state is mutable, so even const getters
 * may move the entity.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"

namespace bt {

// Where the two do not overlap, the upper corner is pulled back to the lower one, so sizes never
// go negative: x spans 0..10 and 20..30 give lo 20, hi 10, hence width 0 at x 20.
Rect Rect::Intersect(const Rect& a, const Rect& b) {
  Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
  Vector2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
  if (hi.x < lo.x) hi.x = lo.x;
  if (hi.y < lo.y) hi.y = lo.y;
  return MinMax(lo, hi);
}

RectTransform& RectTransformOf(Entity& entity, Ref<RectTransform>& cache) {
  if (!cache) {
    cache = entity.GetBehaviour<RectTransform>();
    if (!cache) cache = entity.AddBehaviour<RectTransform>();
  }
  return *cache;
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::ParentRectTransform() const {
  Entity* p = GetEntity().Parent();
  return p ? m_parentRect.Get(*p) : nullptr;
}

// A rectangle with a parent rectangle is never a root, even if its entity carries a canvas; it is
// laid out by its anchors like the others.
const Canvas* RectTransform::ScreenCanvasRoot() const {
  if (ParentRectTransform()) return nullptr;
  const Canvas* c = m_canvas.Get(GetEntity());
  return c && c->IsScreenSpace() ? c : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 a) {
  // Must come before the change: a move made by other code since the last write is taken in here,
  // otherwise the write below would overwrite it.
  SyncLayout();
  m_anchorMin = a;
  WriteLocalPosition();
}

void RectTransform::SetAnchorMax(Vector2 a) {
  SyncLayout();
  m_anchorMax = a;
  WriteLocalPosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SyncLayout();
  m_anchorMin = min;
  m_anchorMax = max;
  WriteLocalPosition();
}

void RectTransform::SetPivot(Vector2 p) {
  SyncLayout();
  m_pivot = p;
  WriteLocalPosition();
}

Vector2 RectTransform::AnchoredPosition() const {
  SyncLayout();
  return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  SyncLayout();
  m_anchoredPosition = p;
  WriteLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 d) {
  SyncLayout();
  m_sizeDelta = d;
  WriteLocalPosition();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(m_sizeDelta, m_pivot); }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + Mul(m_sizeDelta, Vector2::One() - m_pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
  // OffsetMin also syncs the layout, so the fields changed below are current. The opposite corner
  // stays put: with pivot 0.5, size delta 100 and position 0, moving the offset from -50 to -70
  // gives size delta 120 and position -10, and the upper offset is still -10 + 60 = 50.
  Vector2 shift = v - OffsetMin();
  m_sizeDelta -= shift;
  m_anchoredPosition += Mul(shift, Vector2::One() - m_pivot);
  WriteLocalPosition();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 shift = v - OffsetMax();
  m_sizeDelta += shift;
  m_anchoredPosition += Mul(shift, m_pivot);
  WriteLocalPosition();
}

Rect RectTransform::ParentRect() const { return ParentRectOf(ParentRectTransform()); }

Rect RectTransform::GetRect() const {
  Vector2 size;
  if (const Canvas* c = ScreenCanvasRoot()) {
    size = c->ScreenSize() / c->ScaleFactor();
  } else {
    Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 400 wide with a size delta of -20 give a width of 380. Without a
    // parent rectangle the span is zero and the size delta is the whole size.
    size = Mul(parent.Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
  }
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) {
  if (ScreenCanvasRoot()) {
    // The screen drives a canvas root's place after every step: keep the steps as they are.
    Vector2 delta = size - Size();
    SetOffsetMin(OffsetMin() - Mul(delta, m_pivot));
    SetOffsetMax(OffsetMax() + Mul(delta, Vector2::One() - m_pivot));
    return;
  }
  // The lower-left offset moves, then the upper-right one, as SetOffsetMin and SetOffsetMax
  // would do them, with the layout synced and the parent's rectangle found once.
  SyncLayout();
  const Rect parent = ParentRect();
  const Vector2 delta = size - (Mul(parent.Size(), m_anchorMax - m_anchorMin) + m_sizeDelta);
  const Vector2 offsetMin = m_anchoredPosition - Mul(m_sizeDelta, m_pivot);
  // Adding and subtracting offsetMin looks redundant, but it repeats the setters' arithmetic,
  // whose rounding can differ from using the product directly. With pivot 0.5, growing from 100 to
  // 140 shifts by -20 and then +20, so the position goes to -10 and back.
  Vector2 shift = (offsetMin - Mul(delta, m_pivot)) - offsetMin;
  m_sizeDelta -= shift;
  m_anchoredPosition += Mul(shift, Vector2::One() - m_pivot);
  const Vector2 offsetMax = m_anchoredPosition + Mul(m_sizeDelta, Vector2::One() - m_pivot);
  shift = (offsetMax + Mul(delta, Vector2::One() - m_pivot)) - offsetMax;
  m_sizeDelta += shift;
  m_anchoredPosition += Mul(shift, m_pivot);
  WriteLocalPosition(parent);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // Positions up the tree must be current before the world matrix is read.
  SyncLayout();
  Rect r = GetRect();
  const Matrix4x4& m = GetEntity().LocalToWorld();
  out[0] = m.MultiplyPoint3x4({r.x, r.y, 0.0f});
  out[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0.0f});
  out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0.0f});
  out[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0.0f});
}

// The pivot's share of the way between the two anchors, in the parent's local space. For a parent
// spanning -200..200, anchors 0 and 1 with pivot 0.25 give -100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 lo = parent.Min() + Mul(parent.Size(), m_anchorMin);
  Vector2 hi = parent.Min() + Mul(parent.Size(), m_anchorMax);
  return lo + Mul(hi - lo, m_pivot);
}

void RectTransform::SyncLayout() const {
  const RectTransform* parent = ParentRectTransform();
  if (parent) parent->SyncLayout();
  if (const Canvas* c = ScreenCanvasRoot()) {
    DriveAsCanvasRoot(*c);
    return;
  }
  // The first time, and whenever the local position differs from the one written last (other
  // code placed the entity), the local position gives the anchored position. Otherwise follow
  // the anchors (the parent may have resized).
  Vector3 local = GetEntity().LocalPosition();
  if (!m_hasWritten || local.x != m_written.x || local.y != m_written.y) {
    // The entity stays where it was put; only the anchored position is recalculated, so nothing
    // needs writing.
    m_anchoredPosition = Vector2{local.x, local.y} - AnchorReference(ParentRectOf(parent));
    m_written = {local.x, local.y};
    m_hasWritten = true;
    return;
  }
  WriteLocalPosition(ParentRectOf(parent));
}

void RectTransform::WriteLocalPosition() const {
  if (const Canvas* c = ScreenCanvasRoot()) {
    DriveAsCanvasRoot(*c);
    return;
  }
  WriteLocalPosition(ParentRect());
}

void RectTransform::WriteLocalPosition(const Rect& parent) const {
  Entity& e = GetEntity();
  Vector2 want = AnchorReference(parent) + m_anchoredPosition;
  Vector3 local = e.LocalPosition();
  if (local.x != want.x || local.y != want.y) e.SetLocalPosition({want.x, want.y, local.z});
  // Recorded even when the entity was already in place, so the next sync does not mistake this
  // position for a move by other code. The z value is kept and never compared.
  m_written = want;
  m_hasWritten = true;
}

void RectTransform::DriveAsCanvasRoot(const Canvas& canvas) const {
  // The canvas covers the screen from (0, 0) to its size in pixels: world units are pixels.
  Entity& e = GetEntity();
  float scale = canvas.ScaleFactor();
  Vector2 screen = canvas.ScreenSize();
  // On a 1920 x 1080 screen at scale 2 with a centred pivot, the position is (960, 540) and
  // GetRect gives 960 x 540 units. Any other position, rotation or scale set on the root is
  // overwritten.
  Vector3 pos{m_pivot.x * screen.x, m_pivot.y * screen.y, 0.0f};
  if (e.LocalPosition() != pos) e.SetLocalPosition(pos);
  if (!(e.LocalRotation() == Quaternion::Identity())) e.SetLocalRotation(Quaternion::Identity());
  if (e.LocalScale() != Vector3{scale, scale, scale}) e.SetLocalScale({scale, scale, scale});
  m_anchoredPosition = {pos.x, pos.y};
  m_written = m_anchoredPosition;
  m_hasWritten = true;
}

}  // namespace bt
