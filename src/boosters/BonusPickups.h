// Pick-up templates the beams take: gems and the booster pick-ups, each an abductable item of
// mass 1 with its model, lying on the ground.
#pragma once

#include "data/BonusType.h"
#include "platform/core/Scene.h"

class BonusDatabase;

namespace BonusPickups {
bt::Template Gem();
bt::Template Pickup(BonusType type);
/// The protection effect shown on a saucer after a revive.
constexpr const char* kProtection = "fx_protection";
bt::Template Protection();
/// Gives every booster template of the data asset the build of its kind's pick-up, and the
/// effect templates it names their builds.
void Resolve(BonusDatabase& boosters);
}  // namespace BonusPickups
