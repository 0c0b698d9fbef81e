/*
 * Drives a car round a closed path of waypoints. The hub's update calls SelfUpdate while the
 * component is enabled, and ChooseWaypoint sets the target and direction of each leg.
 */
#include "world/Car_Movement.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "world/StreetMotion.h"

void Car_Movement::OnEnable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Subscribe(this, &Car_Movement::SelfUpdate);
}

void Car_Movement::OnDisable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &Car_Movement::SelfUpdate);
}

void Car_Movement::OnStart() {
  if (!CarWaypoints) {
    GetScene().Destroy(this);
    return;
  }
  // Disabling the component ends the driving, since OnDisable takes it off the hub's update.
  _lift.Listen(*this, [this] { SetEnabled(false); });
  ChooseWaypoint();
}

void Car_Movement::ChooseWaypoint() {
  bt::Entity* path = CarWaypoints.Get();
  if (!path || path->ChildCount() == 0) return;
  int n = path->ChildCount();
  bt::Vector3 here = GetEntity().Position();
  // The first choice is the nearest waypoint; later ones go through the children in order and
  // wrap, so with four of them 3 is followed by 0.
  if (!Waypoint && !_started) {
    WaypointNumber = StreetMotion::NearestWaypoint(*path, here, false);
    _started = true;
  } else {
    WaypointNumber = WaypointNumber + 1 >= n ? 0 : WaypointNumber + 1;
  }
  Waypoint = path->Child(WaypointNumber);
  MoveDirection = StreetMotion::Toward(here, Waypoint->Position());
}

void Car_Movement::SelfUpdate() {
  if (!CarWaypoints || !_started) return;
  // A leg ends when StepToward returns false.
  if (!StreetMotion::StepToward(GetEntity(), Waypoint.Get(), MoveDirection, GetTime().DeltaTime() * Speed)) ChooseWaypoint();
}
