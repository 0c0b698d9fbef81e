// A short protection after the player's saucer is put back into play: nothing can abduct it
// and it flies at a changed speed until the protection ends.
#pragma once

#include "boosters/Bonus.h"

class GodModeBonus : public Bonus {
 public:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool m_started = false;
};
