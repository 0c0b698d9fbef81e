// Plays the whole loop without a player: has each round's saucer flown by an autopilot, and presses
// the buttons a player would — play in the menu (or first the shop, to buy a skin it can afford),
// continue on the round-end screen, the free chest in the chest room — as finger
// presses at their place on the screen, through the same routing a finger takes. A button is
// pressed only once it is what a press there would reach, has been so for a moment, and can
// take the press. Long-lived: one driver for every round of the run.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
}

class UIAutoplay : public bt::Behaviour {
 public:
  /// Real seconds a button is looked at before it is pressed.
  static constexpr float kLookTime = 0.5f;
  /// The finger the driver presses with (not the one the mouse drives).
  static constexpr int kFinger = 7;

  /// Without `pressButtons` it only has the saucers flown (a replay feeds the recorded presses).
  explicit UIAutoplay(bool pressButtons = true) : m_pressButtons(pressButtons) { RequestTicks(bt::kTickUpdate); }
  void OnStart() override;
  void Update() override;

  /// Buttons pressed so far.
  int Presses() const { return m_presses; }

 private:
  bt::Button* Wanted() const;
  bool Reachable(const bt::Button& button, bt::Vector2* at) const;

  bt::Ref<bt::Button> m_looking;
  float m_looked = 0.0f;
  bool m_down = false;
  bt::Vector2 m_at;
  int m_presses = 0;
  bool m_pressButtons = true;
};
