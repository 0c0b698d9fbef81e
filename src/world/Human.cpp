/*
 * Walks a person along random waypoints on the event hub's update and mirrors the motion state
 * into the animator. Enabling subscribes and dresses the person, starting picks the first target,
 * and disabling unsubscribes and leaves the Fly state showing.
 */
#include "world/Human.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"
#include "platform/render/Renderer.h"
#include "platform/anim/Animator.h"
#include "world/StreetMotion.h"

void Human::OnEnable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Subscribe(this, &Human::SelfUpdate);
  MeshAnimator = Mesh ? Mesh->GetBehaviour<bt::Animator>() : nullptr;
  // Runs at every enabling, so a person switched off and on again may change texture.
  if (!MeshTexture.empty())
    if (auto* renderer = GetEntity().GetBehaviourInChildren<bt::Renderer>()) {
      size_t pick = static_cast<size_t>(GetRandom().Range(0, static_cast<int>(MeshTexture.size())));
      renderer->OwnMaterial().SetTexture("_Albedo", MeshTexture[pick]);
    }
}

void Human::OnStart() {
  // Disabling is enough here, because OnDisable drops the subscription and writes Fly.
  _lift.Listen(*this, [this] { SetEnabled(false); });
  m_MoveState = HumanMoveState::Stand;
  WriteState();
  StreetMotion::RandomSpin(GetEntity(), GetRandom());
  if (Waypoints) ChooseWaypoint();
}

void Human::OnDisable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &Human::SelfUpdate);
  m_MoveState = HumanMoveState::Fly;
  WriteState();
}

void Human::ChooseWaypoint() {
  bt::Entity* path = Waypoints.Get();
  if (!path || path->ChildCount() == 0) return;
  m_MoveState = HumanMoveState::Stand;
  Waypoint = path->Child(StreetMotion::RandomWaypoint(*path, GetRandom()));
  MoveDirection = StreetMotion::Toward(GetEntity().Position(), Waypoint->Position());
}

void Human::SelfUpdate() {
  if (!Waypoints) return;
  // Written before the step, so the animator shows the state the previous update left: after a new
  // target is chosen it gets Stand for one update, then Run.
  WriteState();
  if (StreetMotion::StepToward(GetEntity(), Waypoint.Get(), MoveDirection, GetTime().DeltaTime() * Speed))
    m_MoveState = HumanMoveState::Run;
  else
    ChooseWaypoint();
}

void Human::OnCollisionEnter(const bt::Collision& collision) {
  if (collision.entity && collision.entity->CompareTag("Human")) ChooseWaypoint();
}

void Human::WriteState() {
  if (auto* animator = MeshAnimator.Get()) animator->SetInteger("MoveState", static_cast<int>(m_MoveState));
}
