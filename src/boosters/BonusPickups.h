// Pick-up templates the beams take: gems and the booster pick-ups, each an abductable item of
// mass 1 with its model, lying on the ground.
#pragma once

#include "boosters/BonusType.h"
#include "platform/core/Scene.h"

namespace BonusPickups {
bt::Template Gem();
bt::Template Pickup(BonusType type);
}  // namespace BonusPickups
