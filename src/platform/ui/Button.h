// A button: a press released over it while it is interactable invokes OnClick. The click is a
// bound event: code adds, removes or clears listeners.
//
//   auto* play = entity->AddBehaviour<bt::Button>();     // tints the entity's UIImage
//   play->OnClick.AddListener(this, [this] { StartRound(); });
//   play->SetInteractable(false);                         // presses are now ignored
#pragma once

#include "platform/core/Action.h"
#include "platform/ui/Selectable.h"

namespace bt {

class Button : public Selectable {
 public:
  BoundEvent<> OnClick;

  /// Invokes OnClick as a press would (if interactable); for code that presses for the player.
  void Press();
  void OnPointerClick(Vector2 screen) override;

  std::string TypeName() const override { return "Button"; }
};

}  // namespace bt
