// A sphere collider: radius scaled by the largest axis of the entity's world scale.
#pragma once

#include "platform/physics/Collider.h"

namespace bt {

class SphereCollider : public Collider {
 public:
  /// [units: world units before scale, limit: >= 0]
  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  WorldShape ComputeWorldShape() const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace bt
