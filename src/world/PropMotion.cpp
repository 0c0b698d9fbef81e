/*
 * Applies one world-space turn to both position and rotation, so an entity turned about its own
 * position stays in place.
 */
#include "world/PropMotion.h"

namespace PropMotion {
void RotateAround(bt::Entity& entity, bt::Vector3 point, bt::Vector3 axis, float degrees) {
  if (axis.SqrMagnitude() < 1e-12f) return;
  bt::Quaternion turn = bt::Quaternion::AngleAxis(degrees, axis);
  entity.SetPosition(point + turn * (entity.Position() - point));
  entity.SetRotation(turn * entity.Rotation());
}
}  // namespace PropMotion
