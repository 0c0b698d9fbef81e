// A key picked up by a saucer: a marker holding the key pick-up's pointer, which moves onto
// the saucer so that the key's holder stays marked.
#pragma once

#include "boosters/Bonus.h"

class KeyBonus : public Bonus {
 public:
  /// Moves `pickUp`'s pointer under this saucer's root and keeps it as this marker's Indicator.
  /// A rival's key stays marked; on the player's own saucer (`byPlayer`) the pointer hides,
  /// instead of sitting on its dome.
  void TakeIndicator(Bonus* pickUp, bool byPlayer = false);
};
