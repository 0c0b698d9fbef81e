// The boosters' side of a saucer (see ufo/SaucerBoosters.h): the beginner's score bonus on the
// player's saucer, the laser's range with its ground marker, each kind's effect class when the
// beam has lifted its pickup, and the protection after a revive. It holds no state; the
// composition root hands the one instance to the saucer templates.
#pragma once

#include "ufo/SaucerBoosters.h"

class SaucerBoosterParts final : public SaucerBoosters {
 public:
  static const SaucerBoosterParts& Instance();

  void FitPlayer(bt::Entity& root) const override;
  void FitLaserRange(bt::Entity& range) const override;
  void Take(BonusType bonus, bt::Entity& root, bt::Entity* pickUp, bool isPlayer) const override;
  void Protect(bt::Entity& root, Player_ColliderManager* counts) const override;
};
