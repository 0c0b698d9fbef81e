#include "world/Car_Movement.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "world/StreetMotion.h"

namespace {
constexpr float kArriveDistance = 0.5f;
constexpr float kTurnBlend = 0.1f;
}  // namespace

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
  ChooseWaypoint();
}

void Car_Movement::ChooseWaypoint() {
  bt::Entity* path = CarWaypoints.Get();
  if (!path || path->ChildCount() == 0) return;
  int n = path->ChildCount();
  bt::Vector3 here = GetEntity().Position();
  if (!Waypoint && !_started) {
    // The nearest waypoint; only a strictly nearer child replaces the choice.
    WaypointNumber = 0;
    float best = bt::Vector3::Distance(here, path->Child(0)->Position());
    for (int i = 1; i < n; ++i) {
      float d = bt::Vector3::Distance(here, path->Child(i)->Position());
      if (d < best) {
        best = d;
        WaypointNumber = i;
      }
    }
    _started = true;
  } else {
    WaypointNumber = WaypointNumber + 1 >= n ? 0 : WaypointNumber + 1;
  }
  Waypoint = path->Child(WaypointNumber);
  MoveDirection = StreetMotion::Toward(here, Waypoint->Position());
}

void Car_Movement::SelfUpdate() {
  if (!CarWaypoints || !_started) return;
  bt::Entity& self = GetEntity();
  if (Waypoint && bt::Vector3::Distance(self.Position(), Waypoint->Position()) >= kArriveDistance) {
    self.Translate(MoveDirection * (GetTime().DeltaTime() * Speed));
    StreetMotion::BlendForward(self, MoveDirection, kTurnBlend);
  } else {
    ChooseWaypoint();
  }
}
