// The off-screen pointer of a booster pick-up.
// (So far only shown and hidden; the pointer itself comes with the booster indicators.)
#pragma once

#include "platform/core/Behaviour.h"

class BonusUIIndicator : public bt::Behaviour {
 public:
  void Show() { m_shown = true; }
  void Hide() { m_shown = false; }
  bool IsShown() const { return m_shown; }

 private:
  bool m_shown = false;
};
