// An oriented box collider: turns and scales with its entity.
#pragma once

#include "platform/physics/Collider.h"

namespace bt {

class BoxCollider : public Collider {
 public:
  /// Full sizes along the local axes [units: world units before scale, limit: >= 0].
  Vector3 Size() const { return m_size; }
  void SetSize(Vector3 size);
  WorldShape ComputeWorldShape() const override;

 private:
  Vector3 m_size = Vector3::One();
};

}  // namespace bt
