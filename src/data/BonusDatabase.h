// Booster tuning and the booster pick-up templates.
// (Only the template list the round controller needs so far; the tuning comes with the data
// assets.)
#pragma once

#include <vector>

#include "boosters/BonusType.h"
#include "platform/core/Scene.h"

/// A booster pick-up template with the kind its `Bonus` carries, so the kind can be asked
/// without building the entity.
struct BonusTemplate {
  ::BonusType BonusType = ::BonusType::speed;
  bt::Template Template;
};

class BonusDatabase {
 public:
  // Tuning of the booster effects; these values stand until the asset is authored.
  /// [s] a speed booster lasts, and is extended by a repeat pick-up.
  float SpeedBonusTime = 8.0f;
  float SpeedBonusCoef = 1.6f;
  /// [degrees] added to the player's view while sped up.
  float SpeedBonusAddFOV = 8.0f;
  /// [s] a size booster lasts, and is extended by a repeat pick-up.
  float SizeBonusTime = 10.0f;
  /// Levels a size booster adds.
  int SizeBonusCoef = 2;
  /// [s] the laser lasts.
  float DBTime = 8.0f;
  /// [s] of protection after a revive, and the speed factor meanwhile.
  float GMTime = 3.0f;
  float GMSpeedCoef = 1.2f;
  std::vector<BonusTemplate> AllBonuses;
};
