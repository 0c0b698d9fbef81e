#include "world/StreetMotion.h"

#include "platform/core/Random.h"

namespace StreetMotion {

bt::Vector3 Toward(bt::Vector3 from, bt::Vector3 to) { return (to - from).Normalized(); }

void SetForward(bt::Entity& entity, bt::Vector3 forward) {
  if (forward.SqrMagnitude() < 1e-12f) return;
  entity.SetRotation(bt::Quaternion::LookRotation(forward));
}

void BlendForward(bt::Entity& entity, bt::Vector3 direction, float factor) {
  SetForward(entity, bt::Vector3::Lerp(entity.Forward(), direction, factor));
}

void RandomSpin(bt::Entity& entity, bt::Random& random) {
  float degrees = static_cast<float>(random.Range(0, 360));
  entity.SetRotation(bt::Quaternion::AngleAxis(degrees, entity.Up()) * entity.Rotation());
}

}  // namespace StreetMotion
