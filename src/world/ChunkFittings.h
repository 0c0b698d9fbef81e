// What the boosters add to a chunk as it is built, which they do from above the town
// (boosters/BoosterParts implements it): the spawner on each booster spot and the gem pickups
// lying on the ground. A town built without it has neither.
#pragma once

#include "platform/core/Scene.h"

class ChunkFittings {
 public:
  /// Makes the entity at a booster spot of the layout a booster spawner.
  virtual void FitBoosterSpot(bt::Entity& spot) const = 0;
  /// The currency pickup placed where the layout has a gem.
  virtual bt::Template Gem() const = 0;

 protected:
  ~ChunkFittings() = default;
};
