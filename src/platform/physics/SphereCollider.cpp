/*
 * Clamps the radius at zero and builds the world sphere from it. Signs of the scale are dropped:
 * (1, -3, 2) turns radius 0.5 into 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"

namespace bt {

namespace {
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  m_radius = std::max(0.0f, radius);
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Entity& e = GetEntity();
  return WorldShape::Sphere(e.TransformPoint(Center()), m_radius * MaxAbs(e.LossyScale()));
}

}  // namespace bt
