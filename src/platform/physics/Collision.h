// What a physics report or query hands to the game: the collision report passed to
// Behaviour::OnCollisionEnter, and the hit of a ray cast. Pointers are valid during the call
// that returns them; keep a Ref<Collider> to hold one longer.
#pragma once

#include "platform/core/Math.h"

namespace bt {

class Collider;
class Entity;
class Rigidbody;

/// A contact seen from one side: everything here describes the other body.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its rigid body, or none for a static collider
  Entity* entity = nullptr;        // the other collider's entity
  /// Velocity of the other body relative to this one [units: world units / s].
  Vector3 relativeVelocity;
  Entity& GetEntity() const { return *entity; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  /// From the ray's origin [units: world units].
  float distance = 0.0f;
  Entity& GetEntity() const;
  Rigidbody* GetRigidbody() const;
};

}  // namespace bt
