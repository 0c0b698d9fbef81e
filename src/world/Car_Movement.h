// The mover of a car: starts at the nearest waypoint of its road path (the earlier one on a
// tie) and then drives through every waypoint in order, wrapping from the last to the first.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/MoverLiftSwitch.h"

class Car_Movement : public bt::Behaviour {
 public:
  bt::Ref<bt::Entity> CarWaypoints;
  bt::Ref<bt::Entity> Waypoint;
  int WaypointNumber = 0;
  bt::Vector3 MoveDirection;
  /// [units: world units per second]
  float Speed = 3.0f;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  void ChooseWaypoint();
  void SelfUpdate();

 private:
  bool _started = false;
  MoverLiftSwitch _lift;
};
