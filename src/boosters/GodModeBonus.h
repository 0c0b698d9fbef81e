// A short protection after the player's saucer is put back into play: nothing can abduct it,
// it flies at a changed speed and shows the protection effect until the protection ends.
#pragma once

#include "boosters/Bonus.h"

class GodModeBonus : public Bonus {
 public:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bt::Ref<bt::Entity> _particles;
  bool m_started = false;
};
