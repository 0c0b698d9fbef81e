// Follows the hub's OnBlockUIButtonsAction: the button takes presses exactly while the action
// last said so (used while an advertisement or a window should not be interrupted).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
}

class UI_ButtonDeactivator : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _buttonForDeactivate;

  void OnStart() override;
  void OnDestroy() override;
  /// What an editor reset does: takes the button on the same entity.
  void Reset();

 private:
  void SetActive(bool active);
  bool m_subscribed = false;
};
