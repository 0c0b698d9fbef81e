// The boosters' side of a saucer (see ufo/SaucerBoosters.h): the beginner's score bonus on the
// player's saucer, the laser's range with its ground marker, each kind's effect class when the
// beam has lifted its pickup, and the protection after a revive; and of a town's chunk (see
// world/ChunkFittings.h): the booster spawners and the gems. It holds no state; the
// composition root hands the one instance to the saucer templates and the town.
#pragma once

#include "ufo/SaucerBoosters.h"
#include "world/ChunkFittings.h"

class BoosterParts final : public SaucerBoosters, public ChunkFittings {
 public:
  static const BoosterParts& Instance();

  void FitBoosterSpot(bt::Entity& spot) const override;
  bt::Template Gem() const override;

  void FitPlayer(bt::Entity& root) const override;
  void FitLaserRange(bt::Entity& range) const override;
  void Take(BonusType bonus, bt::Entity& root, bt::Entity* pickUp, bool isPlayer) const override;
  void Protect(bt::Entity& root, Player_ColliderManager* counts) const override;
};
