/*
 * Moves a cow on the event hub's update rather than on its own tick. OnStart settles look, heading
 * and first target; after that SelfUpdate steps towards the target, and ChooseWaypoint replaces it
 * when a step reports false or another cow is hit.
 */
#include "world/Cow.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"
#include "world/StreetMotion.h"

void Cow::OnCreate() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Subscribe(this, &Cow::SelfUpdate);
}

void Cow::OnDestroy() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &Cow::SelfUpdate);
}

void Cow::OnStart() {
  // Without a path the behaviour goes (at the end of the frame); the cow still takes its look.
  if (!Waypoints) GetScene().Destroy(this);
  for (auto& mesh : Meshes)
    if (mesh) mesh->SetActive(false);
  // With 3 looks the draw is 0, 1 or 2. All were hidden before, so at most one shows.
  if (!Meshes.empty())
    if (auto* shown = Meshes[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(Meshes.size())))].Get())
      shown->SetActive(true);
  StreetMotion::RandomSpin(GetEntity(), GetRandom());
  if (!Waypoints) return;
  _lift.Listen(*this, [this] { SwitchOff(); });
  ChooseWaypoint();
}

void Cow::SwitchOff() {
  // Disabling alone would not end the hub's calls, since the subscription is otherwise dropped
  // only in OnDestroy.
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &Cow::SelfUpdate);
  SetEnabled(false);
}

void Cow::ChooseWaypoint() {
  bt::Entity* path = Waypoints.Get();
  // An empty path leaves the previous target and direction as they were.
  if (!path || path->ChildCount() == 0) return;
  Waypoint = path->Child(StreetMotion::RandomWaypoint(*path, GetRandom()));
  MoveDirection = StreetMotion::Toward(GetEntity().Position(), Waypoint->Position());
}

void Cow::SelfUpdate() {
  if (!Waypoints) return;
  if (!StreetMotion::StepToward(GetEntity(), Waypoint.Get(), MoveDirection, GetTime().DeltaTime() * Speed)) ChooseWaypoint();
}

void Cow::OnCollisionEnter(const bt::Collision& collision) {
  if (collision.entity && collision.entity->CompareTag("Cow")) ChooseWaypoint();
}
