/*
 * Small helpers over RectTransform that resize through its two corner offsets.
 */
#include "ui/RectTransformExtensions.h"

#include "platform/ui/RectTransform.h"

namespace RectTransformExtensions {

float GetWidth(const bt::RectTransform& t) { return t.Width(); }
float GetHeight(const bt::RectTransform& t) { return t.Height(); }

void SetWidth(bt::RectTransform& t, float width) { SetSize(t, {width, t.Height()}); }

// Widening from 100 to 140 with pivot x 0.25 moves the left offset by -10 and the right by +30, so
// the pivot point stays in place.
void SetSize(bt::RectTransform& t, bt::Vector2 size) {
  bt::Vector2 old = t.Size();
  bt::Vector2 delta{size.x - old.x, size.y - old.y};
  bt::Vector2 pivot = t.Pivot();
  bt::Vector2 min = t.OffsetMin();
  bt::Vector2 max = t.OffsetMax();
  t.SetOffsetMin({min.x - delta.x * pivot.x, min.y - delta.y * pivot.y});
  t.SetOffsetMax({max.x + delta.x * (1.0f - pivot.x), max.y + delta.y * (1.0f - pivot.y)});
}

}  // namespace RectTransformExtensions
