// Beside the HUD's gem balance, the gems lifted in this round so far ("+6"), counting up live;
// the balance itself takes them when the round pays out. Hidden while the round has none.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Entity;
class Text;
}  // namespace bt

class UI_RoundGems : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> text;

  UI_RoundGems();
  /// The label left of the gem counter `gems` (its box, pinned at its top right).
  static UI_RoundGems* Create(bt::Entity& gems);

  void Update() override;
  int Shown() const { return m_shown; }

 private:
  int m_shown = -1;
};
