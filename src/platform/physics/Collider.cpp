/*
 * Ties a collider's life to the physics world: enabling registers it, disabling unregisters it
 * with reports, and destruction while registered only makes the world forget it. Setters push
 * changes through ShapeChanged, which does nothing while unregistered.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace bt {

Collider::~Collider() {
  if (m_world) m_world->Forget(this);
}

void Collider::OnEnable() { GetEngine().Service<PhysicsWorld>().Register(this); }

void Collider::OnDisable() {
  if (m_world) m_world->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (m_isTrigger == trigger) return;
  m_isTrigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
  m_center = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (m_world) m_world->Refresh(this);
}

// Walks from the collider's own entity upwards, so the nearest body wins; dead or unregistered
// ones are passed over.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const Entity* e = &GetEntity(); e; e = e->Parent())
    for (auto& b : e->Behaviours()) {
      auto* body = dynamic_cast<Rigidbody*>(b.get());
      if (body && body->IsAlive() && body->IsRegistered()) return body;
    }
  return nullptr;
}

Entity& RaycastHit::GetEntity() const { return collider->GetEntity(); }
Rigidbody* RaycastHit::GetRigidbody() const { return collider->AttachedRigidbody(); }

}  // namespace bt
