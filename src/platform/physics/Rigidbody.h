// A rigid body: moves its entity (and every collider under it that has no nearer body).
// Kinematic bodies are moved by the game alone; simulated ones move by their velocity, fall
// under gravity and come to rest on the ground (height 0): the lowest point of their colliders
// does not go below it, and sliding on it slows them down. Bodies do not push each other; they
// report collisions (see PhysicsWorld).
//
//   auto* rb = entity->AddBehaviour<bt::Rigidbody>();
//   rb->SetVelocity({0, 5, 3});   // thrown
//   rb->SetIsKinematic(true);     // frozen, moved only by the game
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace bt {

class PhysicsWorld;

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

class Rigidbody : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  bool IsKinematic() const { return m_isKinematic; }
  /// A kinematic body keeps no velocity.
  void SetIsKinematic(bool kinematic);
  bool UseGravity() const { return m_useGravity; }
  void SetUseGravity(bool useGravity) { m_useGravity = useGravity; }
  /// [units: world units / s]
  Vector3 Velocity() const { return m_velocity; }
  void SetVelocity(Vector3 velocity);
  /// [units: mass units, limit: > 0]
  float Mass() const { return m_mass; }
  void SetMass(float mass) { m_mass = mass > 0.0f ? mass : 1e-3f; }
  /// Air drag: the fraction of velocity lost per second [units: 1/s, limit: >= 0].
  float Drag() const { return m_drag; }
  void SetDrag(float drag) { m_drag = drag < 0.0f ? 0.0f : drag; }
  /// Slow-down of a body sliding on the ground [units: world units / s², limit: >= 0].
  float GroundFriction() const { return m_groundFriction; }
  void SetGroundFriction(float friction) { m_groundFriction = friction < 0.0f ? 0.0f : friction; }
  /// Kept for the game's settings; every mode gives the same result here.
  CollisionDetectionMode GetCollisionDetectionMode() const { return m_detection; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) { m_detection = mode; }

  /// Adds an impulse: velocity changes by impulse / mass. Kinematic bodies ignore it.
  void AddImpulse(Vector3 impulse);
  /// Places the body (kinematic or not) at a world position.
  void MovePosition(Vector3 position);
  /// On the ground at the end of the last physics step.
  bool IsGrounded() const { return m_grounded; }
  /// Enabled on an active entity: registered with the physics world.
  bool IsRegistered() const { return m_world != nullptr; }

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
  uint32_t m_serial = 0;
  bool m_isKinematic = false;
  bool m_useGravity = true;
  bool m_grounded = false;
  float m_mass = 1.0f;
  float m_drag = 0.0f;
  float m_groundFriction = 5.0f;
  float m_bottom = 0.0f;  // lowest collider point below the entity's origin, set each step
  bool m_hasColliders = false;
  bool m_moved = false;
  Vector3 m_velocity;
  CollisionDetectionMode m_detection = CollisionDetectionMode::Discrete;
};

}  // namespace bt
