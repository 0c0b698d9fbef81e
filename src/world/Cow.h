// The older mover of a cow: shows one of its look variants, turns at random and, when it has a
// path, grazes from random waypoint to random waypoint (never the last one), picking anew when
// it bumps into another cow. Without a path it stands where it was placed.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/MoverLiftSwitch.h"

class Cow : public bt::Behaviour {
 public:
  bt::Ref<bt::Entity> Waypoints;
  bt::Ref<bt::Entity> Waypoint;
  /// Look variants: child entities, one shown.
  std::vector<bt::Ref<bt::Entity>> Meshes;
  /// [units: world units per second]
  float Speed = 0.5f;
  bt::Vector3 MoveDirection;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnCollisionEnter(const bt::Collision& collision) override;

  void ChooseWaypoint();
  void SelfUpdate();

 private:
  /// Its ticks come from creation on, so switching off also stops them.
  void SwitchOff();
  MoverLiftSwitch _lift;
};
