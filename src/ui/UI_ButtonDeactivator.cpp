/*
 * Passes the hub's block action straight to the button's interactable state. Despite the action's
 * name, true makes the button pressable and false blocks it.
 */
#include "ui/UI_ButtonDeactivator.h"

#include "core/EventManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"

void UI_ButtonDeactivator::Reset() { _buttonForDeactivate = GetEntity().GetBehaviour<bt::Button>(); }

void UI_ButtonDeactivator::OnStart() {
  // A button assigned after this point is not followed, because the subscription is made only
  // here.
  if (!_buttonForDeactivate) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnBlockUIButtonsAction.Subscribe(this, &UI_ButtonDeactivator::SetActive);
    m_subscribed = true;
  }
}

void UI_ButtonDeactivator::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance())
      hub->OnBlockUIButtonsAction.Unsubscribe(this, &UI_ButtonDeactivator::SetActive);
}

void UI_ButtonDeactivator::SetActive(bool active) {
  if (_buttonForDeactivate) _buttonForDeactivate->SetInteractable(active);
}
