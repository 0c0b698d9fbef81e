// Small steps shared by the street-life movers: aiming, turning and spinning an inhabitant.
#pragma once

#include "platform/core/Entity.h"

namespace StreetMotion {
/// How near an older mover must come to its waypoint to be there [units: world units].
constexpr float kArriveDistance = 0.5f;
/// Share of the way to its heading an older mover turns in one step.
constexpr float kTurnBlend = 0.1f;

/// Unit vector from `from` to `to` (zero when they meet).
bt::Vector3 Toward(bt::Vector3 from, bt::Vector3 to);
/// Turns the entity's forward axis to `forward` (ignored when zero).
void SetForward(bt::Entity& entity, bt::Vector3 forward);
/// Blends the forward axis toward `direction` by a fixed factor (capped at 1).
void BlendForward(bt::Entity& entity, bt::Vector3 direction, float factor);
/// Turns the entity about its own up axis, in place, by a whole number of degrees 0..359.
void RandomSpin(bt::Entity& entity, bt::Random& random);

/// Index of the child of `path` (which has children) nearest to `here`: on equal distances the
/// earlier child, or the later one when `laterOnTie`.
int NearestWaypoint(const bt::Entity& path, bt::Vector3 here, bool laterOnTie);
/// Index of a random child of `path` (which has children), never the last one.
int RandomWaypoint(const bt::Entity& path, bt::Random& random);
/// An older mover's step: moves the entity `distance` along `direction` and turns it that way.
/// False, with nothing moved, when there is no waypoint or the entity is already there — time
/// to choose the next one.
bool StepToward(bt::Entity& entity, const bt::Entity* waypoint, bt::Vector3 direction, float distance);
}  // namespace StreetMotion
