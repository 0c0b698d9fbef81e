/*
 * Looks the body up once at start and toggles it between kinematic and simulated on visibility
 * reports; without a body the behaviour removes itself.
 */
#include "world/Enviroment_PhysicsOptimizer.h"

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"

void Enviroment_PhysicsOptimizer::OnStart() {
  _rb = GetEntity().GetBehaviour<bt::Rigidbody>();
  if (!_rb) GetScene().Destroy(this);
}

void Enviroment_PhysicsOptimizer::OnBecameVisible() {
  if (auto* rb = _rb.Get()) rb->SetIsKinematic(false);
}

void Enviroment_PhysicsOptimizer::OnBecameInvisible() {
  if (auto* rb = _rb.Get()) rb->SetIsKinematic(true);
}
