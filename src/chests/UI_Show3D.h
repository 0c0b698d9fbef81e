// A chest's 3D view: the chest model in a UI model view, played by its state machine ("Open"
// lifts the lid, "Reset" closes it, the float "Offset" shifts the idle sway), and what came out
// of it: a won skin shown as its turning model above the chest.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
class Entity;
class UIModelView;
}  // namespace bt

class UI_PrizeReveal;

class UI_Show3D : public bt::Behaviour {
 public:
  bt::Ref<bt::Animator> animator;
  /// The chest model's root.
  bt::Ref<bt::Entity> chest;
  /// The view the won skin turns in (hidden until a skin is won).
  bt::Ref<bt::UIModelView> _prizeView;
  /// Plays as the won skin is shown.
  bt::Ref<UI_PrizeReveal> _reveal;

  void Open();
  void Reset(float animOffset);
  /// Shows the model of the skin `modelName` (a saucer model name) in the prize view.
  void ShowSkin(const std::string& modelName);
  /// The model shown in the prize view, or none.
  bt::Entity* Prize() const;
};
