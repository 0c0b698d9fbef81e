// Hides the player's worn saucer while a screen covers the menu (the shop, the chest room): the
// saucer waits in the menu behind them and would show through. What it turned off it turns back
// on; what was off before stays off.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

class WornSaucerCover {
 public:
  /// Turns off every drawn part of the round controller's player saucer; none without a player.
  /// A repeated call also hides parts added since (a skin worn meanwhile).
  void Hide();
  /// Turns back on what Hide turned off (a model replaced meanwhile is gone).
  void Show();

 private:
  std::vector<bt::Ref<bt::Renderer>> m_hidden;
};
