// The base of every collider: a shape on an entity that the physics world (PhysicsWorld)
// keeps in its broad phase while the collider is enabled on an active entity. A collider is
// solid, or a trigger volume that reports overlaps without a physical response. The entity's
// layer (0..31) selects it in layer masks; its tag is read by the game.
//
//   auto* box = entity->AddBehaviour<bt::BoxCollider>();
//   box->SetSize({10, 20, 10});
//   box->SetCenter({0, 10, 0});
//   entity->AddBehaviour<bt::SphereCollider>()->SetIsTrigger(true);
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/ShapeMath.h"

namespace bt {

class PhysicsWorld;
class Rigidbody;

/// Every layer; a mask selects layer n with bit n.
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

namespace LayerMask {
/// The mask of one layer [limit: 0..31].
constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
}  // namespace LayerMask

class Collider : public Behaviour {
 public:
  /// A collider freed while still registered leaves the world quietly (no reports).
  ~Collider() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsTrigger() const { return m_isTrigger; }
  /// Switching kinds ends the contacts of the old kind: a trigger leaves with an exit report.
  void SetIsTrigger(bool trigger);
  /// The shape's centre in the entity's local space.
  Vector3 Center() const { return m_center; }
  void SetCenter(Vector3 center);

  /// The rigid body this collider moves with: on its entity or the nearest ancestor; or none.
  Rigidbody* AttachedRigidbody() const;
  /// The shape in world space, from the entity's current pose.
  virtual WorldShape ComputeWorldShape() const = 0;
  /// World box of the shape at the entity's current pose.
  Aabb Bounds() const { return ComputeWorldShape().bounds; }
  /// Registration order in the physics world, kept while the collider lives: results of
  /// queries come in ascending order of it. 0 until first enabled.
  uint32_t Serial() const { return m_serial; }

 protected:
  /// Shape fields changed: the world refreshes its copy at once.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
  int m_proxy = -1;
  uint32_t m_serial = 0;
  bool m_isTrigger = false;
  Vector3 m_center;
};

}  // namespace bt
