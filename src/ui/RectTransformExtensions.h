// Size operations on a rectangle of the UI: read its width or height, and resize it about its
// pivot (the lower-left offset moves by the growth times the pivot, the upper-right by the
// growth times one minus the pivot).
#pragma once

#include "platform/core/Math.h"

namespace bt {
class RectTransform;
}

namespace RectTransformExtensions {
float GetWidth(const bt::RectTransform& t);
float GetHeight(const bt::RectTransform& t);
void SetWidth(bt::RectTransform& t, float width);
void SetSize(bt::RectTransform& t, bt::Vector2 size);
}  // namespace RectTransformExtensions
