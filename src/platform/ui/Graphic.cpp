/*
 * Asks for the widget's rectangle on creation, which adds a missing one straight away.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace bt {

void Graphic::OnCreate() { GetRectTransform(); }

RectTransform& Graphic::GetRectTransform() const { return RectTransformOf(GetEntity(), m_rect); }

}  // namespace bt
