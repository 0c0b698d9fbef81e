/*
 * Stateless helpers that movers combine: choose a waypoint index, aim at it, then step until
 * StepToward returns false.
 */
#include "world/StreetMotion.h"

#include "platform/core/Random.h"

namespace StreetMotion {

bt::Vector3 Toward(bt::Vector3 from, bt::Vector3 to) { return (to - from).Normalized(); }

void SetForward(bt::Entity& entity, bt::Vector3 forward) {
  if (forward.SqrMagnitude() < 1e-12f) return;
  entity.SetRotation(bt::Quaternion::LookRotation(forward));
}

void BlendForward(bt::Entity& entity, bt::Vector3 direction, float factor) {
  // With factor 0.1, forward (0, 0, 1) and direction (1, 0, 0) blend to (0.1, 0, 0.9), a turn of
  // about 6 degrees.
  SetForward(entity, bt::Vector3::Lerp(entity.Forward(), direction, factor));
}

void RandomSpin(bt::Entity& entity, bt::Random& random) {
  float degrees = static_cast<float>(random.Range(0, 360));
  entity.SetRotation(bt::Quaternion::AngleAxis(degrees, entity.Up()) * entity.Rotation());
}

int NearestWaypoint(const bt::Entity& path, bt::Vector3 here, bool laterOnTie) {
  int nearest = 0;
  float best = bt::Vector3::Distance(here, path.Child(0)->Position());
  for (int i = 1; i < path.ChildCount(); ++i) {
    float d = bt::Vector3::Distance(here, path.Child(i)->Position());
    // Distances 3, 2, 2 give index 1, or index 2 with laterOnTie.
    if (laterOnTie ? d <= best : d < best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

// Range excludes its upper bound, so a path of four children yields 0, 1 or 2.
int RandomWaypoint(const bt::Entity& path, bt::Random& random) { return random.Range(0, path.ChildCount() - 1); }

bool StepToward(bt::Entity& entity, const bt::Entity* waypoint, bt::Vector3 direction, float distance) {
  if (!waypoint || bt::Vector3::Distance(entity.Position(), waypoint->Position()) < kArriveDistance) return false;
  entity.Translate(direction * distance);
  BlendForward(entity, direction, kTurnBlend);
  return true;
}

}  // namespace StreetMotion
