// The HUD's count of the saucers the player has abducted this round; it keeps its first text
// until the first of them.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class UI_KillCounter : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> text;

  void ShowKills();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool m_subscribed = false;
};
