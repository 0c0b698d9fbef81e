/*
 * Stores a box's size as absolute values and turns it into an oriented world box: size 4 under
 * scale -2 gives a half extent of 4.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"

namespace bt {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
  m_size = Abs(size);
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Entity& e = GetEntity();
  return WorldShape::Box(e.TransformPoint(Center()), e.Rotation(), Vector3::Scale(m_size * 0.5f, Abs(e.LossyScale())));
}

}  // namespace bt
