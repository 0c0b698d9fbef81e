// What windows opened over the main menu ask of it: to hide its buttons while they are open
// and to show them again when they close. The menu (game/MenuPanel) implements it, so the
// windows of the subsystems below the composition root need not know the menu itself.
#pragma once

#include "platform/core/Behaviour.h"

class MenuButtons : public bt::Behaviour {
 public:
  virtual void HideButtons(bool hide) = 0;
};
