#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bt {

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

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Entity* e = &GetEntity(); e; e = e->Parent())
    for (auto& b : e->Behaviours()) {
      auto* body = dynamic_cast<Rigidbody*>(b.get());
      if (body && body->IsAlive() && body->IsRegistered()) return body;
    }
  return nullptr;
}

namespace {
float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  m_radius = std::max(0.0f, radius);
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Entity& e = GetEntity();
  return WorldShape::Sphere(e.TransformPoint(Center()), m_radius * MaxAbs(e.LossyScale()));
}

void BoxCollider::SetSize(Vector3 size) {
  m_size = Abs(size);
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Entity& e = GetEntity();
  return WorldShape::Box(e.TransformPoint(Center()), e.Rotation(), Vector3::Scale(m_size * 0.5f, Abs(e.LossyScale())));
}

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
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float radius = m_radius * across;
  float halfSegment = std::max(0.0f, m_height * along * 0.5f - radius);
  Vector3 localAxis = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
  Vector3 c = e.TransformPoint(Center());
  Vector3 d = e.Rotation() * localAxis * halfSegment;
  return WorldShape::Capsule(c - d, c + d, radius);
}

Entity& RaycastHit::GetEntity() const { return collider->GetEntity(); }
Rigidbody* RaycastHit::GetRigidbody() const { return collider->AttachedRigidbody(); }

}  // namespace bt
