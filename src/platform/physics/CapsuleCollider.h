// A capsule collider: a segment along one local axis swept by a radius. The height is the
// full length, caps included; a height below twice the radius gives a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace bt {

class CapsuleCollider : public Collider {
 public:
  enum Direction { X = 0, Y = 1, Z = 2 };

  /// [units: world units before scale, limit: >= 0]
  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  /// [units: world units before scale, limit: >= 0]
  float Height() const { return m_height; }
  void SetHeight(float height);
  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction direction);
  WorldShape ComputeWorldShape() const override;

 private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  Direction m_direction = Y;
};

}  // namespace bt
