/*
 * Derives a widget's usability and tint afresh on each call, so panel group changes need no
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Entity.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"

namespace bt {

bool Selectable::IsInteractable() const {
  return m_interactable && IsActiveAndEnabled() && PanelGroup::EffectiveInteractable(GetEntity());
}

Graphic* Selectable::TargetGraphic() const {
  // Searches until a graphic is found; after SetTargetGraphic, even with null, it no longer
  // searches.
  if (!m_targetSet && !m_targetGraphic) m_targetGraphic = GetEntity().GetBehaviour<Graphic>();
  return m_targetGraphic.Get();
}

Color Selectable::Tint() const {
  // Checked before the press, so a held widget that becomes unusable looks disabled.
  if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
  if (m_pressed) return {0.78f, 0.78f, 0.78f, 1.0f};
  return Color::White();
}

}  // namespace bt
