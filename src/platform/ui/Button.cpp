/*
 * Routes pointer clicks through Press, so both share one interactable check.
 */
#include "platform/ui/Button.h"

namespace bt {

void Button::Press() {
  if (IsInteractable()) OnClick.Invoke();
}

void Button::OnPointerClick(Vector2 /*screen*/) { Press(); }

}  // namespace bt
