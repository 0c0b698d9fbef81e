// The HUD's gem count: the player's gems, read every frame.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class CoinsUI : public bt::Behaviour {
 public:
  CoinsUI();

  bt::Ref<bt::Text> _coinsCountText;

  void Update() override;
};
