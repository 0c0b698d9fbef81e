// What a saucer asks of the boosters, which live above it (boosters/BoosterParts
// implements it): their parts on a new saucer and their effect when its beam has lifted one.
// The saucer templates fit the parts and hand it to the beam; a saucer built without it has
// no booster parts, and a booster it takes is only counted.
#pragma once

#include "data/BonusType.h"

namespace bt {
class Entity;
}
class Player_ColliderManager;

class SaucerBoosters {
 public:
  /// Adds what the player's saucer starts a round with to its root.
  virtual void FitPlayer(bt::Entity& root) const = 0;
  /// Fits the laser booster's reach to the saucer's laser range child (its trigger volume).
  virtual void FitLaserRange(bt::Entity& range) const = 0;
  /// Starts the effect of `bonus` on the saucer `root`; `pickUp` is the lifted pickup (nullptr
  /// if it went during the lift).
  virtual void Take(BonusType bonus, bt::Entity& root, bt::Entity* pickUp, bool isPlayer) const = 0;
  /// Gives a revived saucer its protection and counts it in `counts` (may be null).
  virtual void Protect(bt::Entity& root, Player_ColliderManager* counts) const = 0;

 protected:
  ~SaucerBoosters() = default;
};
