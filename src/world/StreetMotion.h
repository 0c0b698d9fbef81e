// Small steps shared by the street-life movers: aiming, turning and spinning an inhabitant.
#pragma once

#include "platform/core/Entity.h"

namespace StreetMotion {
/// Unit vector from `from` to `to` (zero when they meet).
bt::Vector3 Toward(bt::Vector3 from, bt::Vector3 to);
/// Turns the entity's forward axis to `forward` (ignored when zero).
void SetForward(bt::Entity& entity, bt::Vector3 forward);
/// Blends the forward axis toward `direction` by a fixed factor (capped at 1).
void BlendForward(bt::Entity& entity, bt::Vector3 direction, float factor);
/// Turns the entity about its own up axis, in place, by a whole number of degrees 0..359.
void RandomSpin(bt::Entity& entity, bt::Random& random);
}  // namespace StreetMotion
