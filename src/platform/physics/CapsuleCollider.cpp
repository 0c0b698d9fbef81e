/*
 * Holds a capsule's radius, height and axis, and builds its world-space segment from the entity's
 * pose and scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"

namespace bt {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
  m_radius = std::max(0.0f, radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_height = std::max(0.0f, height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  m_direction = direction;
  ShapeChanged();
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Entity& e = GetEntity();
  Vector3 scale = Abs(e.LossyScale());
  int axis = static_cast<int>(m_direction);
  float along = scale[axis];
  // The cross-section stays round, so uneven scale across the axis takes the larger factor.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float radius = m_radius * across;
  // Half the height less one cap: height 2 and radius 0.5 at scale 1 leave 0.5 on either side of
  // the centre.
  float halfSegment = std::max(0.0f, m_height * along * 0.5f - radius);
  Vector3 localAxis = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
  Vector3 c = e.TransformPoint(Center());
  Vector3 d = e.Rotation() * localAxis * halfSegment;
  return WorldShape::Capsule(c - d, c + d, radius);
}

}  // namespace bt
