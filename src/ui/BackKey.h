// Escape (a phone's back) closes the top window outside a round: the settings, the shop, the
// missions or the tournament window. It presses that window's own back button, the one tagged
// with kTag, so closing by key does exactly what closing by finger does. In a round the pause
// menu has the key (pause, and back out of its settings); with the debug panel unlocked the
// panel has it.
#pragma once

#include "platform/core/Behaviour.h"

namespace bt {
class Button;
}  // namespace bt

class BackKey : public bt::Behaviour {
 public:
  /// The tag of a window's back or close button.
  static constexpr const char* kTag = "BackButton";

  /// Tags `button` as its window's back: Escape presses it while it is the top one.
  static void Mark(bt::Button& button);

  BackKey();
  void Update() override;

  /// Presses the top-most back button a finger could reach now; false when there is none.
  bool PressTopBack();
};
