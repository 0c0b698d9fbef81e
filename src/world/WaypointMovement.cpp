/*
 * Moves a person, animal or vehicle along the child entities of a path and keeps its animation
 * state in step. OnStart picks the look and the first waypoint and subscribes SelfUpdate to the
 * event hub, which then drives the movement until the behaviour is disabled or destroyed. Without
 * a path, the state is read from the rigidbody's velocity instead.
 */
#include "world/WaypointMovement.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/anim/Animator.h"
#include "world/StreetMotion.h"
#include "world/Waypoints.h"

void WaypointMovement::SetMoveState(ObstacleMoveState state) {
  _moveState = state;
  if (auto* animator = meshAnimator.Get()) animator->SetInteger("MoveState", static_cast<int>(state));
}

void WaypointMovement::OnStart() {
  // Disabling on the lift signal leads to OnDisable, which ends the walk and switches to Fly.
  _lift.Listen(*this, [this] { SetEnabled(false); });
  SetMoveState(ObstacleMoveState::Stand);
  SetVariant();
  if (waypoints) InitWaypoint();
  if (auto* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &WaypointMovement::SelfUpdate);
    _subscribed = true;
  }
  if (auto* animator = meshAnimator.Get()) animator->SetFloat("Offset", GetRandom().Range(0.0f, 1.0f));
}

// Unsubscribing comes first, so that no later update replaces Fly with Run.
void WaypointMovement::OnDisable() {
  Unsubscribe();
  SetMoveState(ObstacleMoveState::Fly);
}

void WaypointMovement::OnDestroy() { Unsubscribe(); }

// The flag makes a second call do nothing, as when destruction follows disabling.
void WaypointMovement::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &WaypointMovement::SelfUpdate);
}

void WaypointMovement::SetVariant() {
  bt::Random& random = GetRandom();
  std::string texture;
  bt::MeshPtr mesh;
  if (_mesh) {
    if (!textures.empty()) texture = textures[static_cast<size_t>(random.Range(0, static_cast<int>(textures.size())))];
    if (!meshes.empty()) mesh = meshes[static_cast<size_t>(random.Range(0, static_cast<int>(meshes.size())))];
  }
  switch (obstacleType) {
    case ObstacleType::Human:
      // Materials can be shared between people, so the texture goes on the renderer's own
      // material.
      if (auto* look = _mesh.Get(); look && !texture.empty())
        if (auto* renderer = look->GetBehaviour<bt::Renderer>()) renderer->OwnMaterial().SetTexture("_Albedo", texture);
      StreetMotion::RandomSpin(GetEntity(), random);
      break;
    case ObstacleType::Animal:
      StreetMotion::RandomSpin(GetEntity(), random);
      break;
    case ObstacleType::Vehicle:
      if (auto* look = _mesh.Get(); look && mesh)
        if (auto* renderer = look->GetBehaviour<bt::MeshRenderer>()) renderer->SetMesh(mesh);
      break;
  }
}

// The first call takes the nearest point; later calls go round in order (of 4 points, 3 is
// followed by 0) or pick at random. On an empty path nothing is chosen, and SelfUpdate does not
// move an entity without a waypoint.
void WaypointMovement::InitWaypoint() {
  bt::Entity& path = waypoints->GetEntity();
  int n = path.ChildCount();
  if (n == 0) return;
  bt::Vector3 here = GetEntity().Position();
  if (!waypoint) {
    wayN = StreetMotion::NearestWaypoint(path, here, true);
  } else if (moveCicle) {
    wayN = wayN + 1 >= n ? 0 : wayN + 1;
  } else {
    wayN = StreetMotion::RandomWaypoint(path, GetRandom());
  }
  waypoint = path.Child(wayN);
  moveDirection = StreetMotion::Toward(here, waypoint->Position());
}

void WaypointMovement::SelfUpdate() {
  bt::Entity& self = GetEntity();
  if (waypoints) {
    if (waypoint) {
      bt::Vector3 target = waypoint->Position();
      moveDirection = StreetMotion::Toward(self.Position(), target);
      self.Translate(moveDirection * (GetTime().DeltaTime() * speed));
      StreetMotion::BlendForward(self, moveDirection, speed * 0.2f);
      // The arrival distance grows with speed, 0.5 at speed 5, because faster movers take longer
      // steps and would more easily overshoot a fixed one.
      if (bt::Vector3::Distance(self.Position(), target) >= speed * 0.1f) SetMoveState(ObstacleMoveState::Run);
      else InitWaypoint();
    }
  } else if (auto* body = rigidbody.Get()) {
    SetMoveState(body->Velocity().SqrMagnitude() > 0.0f ? ObstacleMoveState::Fly : ObstacleMoveState::Stand);
  }
  if (auto* animator = meshAnimator.Get()) animator->SetInteger("MoveState", static_cast<int>(_moveState));
}
