// Turning an entity about a world axis through a world point, as the rotating props do.
#pragma once

#include "platform/core/Entity.h"

namespace PropMotion {
void RotateAround(bt::Entity& entity, bt::Vector3 point, bt::Vector3 axis, float degrees);
}
