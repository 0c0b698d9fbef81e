/*
 * Ties a rigid body's enabled life to the physics world and render interpolation, and guards its
 * velocity. The setters here only store state or place the entity.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderInterpolation.h"

namespace bt {

void Rigidbody::OnEnable() {
  GetEngine().Service<PhysicsWorld>().RegisterBody(this);
  // A window draws what moves in physics steps between its last two poses.
  GetEngine().Service<RenderInterpolation>().Track(&GetEntity());
}

void Rigidbody::OnDisable() {
  // m_world is null while the body is unregistered, so there is then nothing to undo.
  if (m_world) m_world->UnregisterBody(this);
  if (auto* interpolation = GetEngine().FindService<RenderInterpolation>()) interpolation->Untrack(&GetEntity());
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  m_isKinematic = kinematic;
  // Clearing it here means a body made simulated again starts from rest.
  if (kinematic) m_velocity = Vector3::Zero();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  if (!m_isKinematic) m_velocity = velocity;
}

void Rigidbody::AddImpulse(Vector3 impulse) {
  // SetMass keeps the mass above zero, so the division is defined; impulse 10 on mass 2 adds 5.
  if (!m_isKinematic) m_velocity += impulse / m_mass;
}

void Rigidbody::MovePosition(Vector3 position) { GetEntity().SetPosition(position); }

}  // namespace bt
