// What the map generator reads from the rest of the game: the player level held by the
// progression manager, the "TryCountOnMap" counter of the preference store, and the
// navigation build over the placed town.
#pragma once

#include "platform/core/Math.h"

namespace bt {
class Entity;
}

namespace MapInputs {
int PlayerLevel();
int TryCountOnMap();
/// Builds the navigation data of the surface on `generator` or its nearest ancestor, over the
/// ground from the world origin to `extent`.
void BuildNavigation(bt::Entity& generator, bt::Vector3 extent);
}  // namespace MapInputs
