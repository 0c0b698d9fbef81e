// What the town's buildings read from the rest of the game: the laser's destruction tuning and
// templates (booster data) and the flight height table (saucer data), with the town's own
// values where those assets do not provide them.
#pragma once

#include "platform/core/Scene.h"

namespace TownInputs {
/// Seconds a destroyed building sinks and shakes.
float BuildingDestroyTime();
/// The dust effect of a destroyed building.
bt::Template BuildingParticles();
/// The person a destroyed building throws out.
bt::Template HumanTemplate();
/// Flight height of saucer level `index` [units: world units].
float HightChange(int index);
}  // namespace TownInputs
