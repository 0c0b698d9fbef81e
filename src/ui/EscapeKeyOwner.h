// A behaviour that may take the Escape key for itself during a round (the debug panel, once
// unlocked, cuts the round with it). The pause menu leaves Escape alone while one of them owns
// it, so the menu need not know the panels of the layers above it.
#pragma once

#include "platform/core/Behaviour.h"

class EscapeKeyOwner : public bt::Behaviour {
 public:
  /// True while Escape is this behaviour's and not the pause menu's.
  virtual bool OwnsEscape() const = 0;
};
