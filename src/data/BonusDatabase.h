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
  std::vector<BonusTemplate> AllBonuses;
};
