// A saucer's laser range: a trigger volume round the saucer with a marker on the ground, idle
// until the laser booster arms it. While armed it fires at the buildings inside, one at a time
// in the order they came into range: each shot draws a beam, credits the building's mass to
// the saucer's growth and score, and starts the building's destruction. It fires at most one
// shot per `_shootDelay` and looks again every 0.35 s while the range is empty.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class Collider;
}
class BuildingCollider;
class Player_ColliderManager;

class DestroyBonusCollider : public bt::Behaviour {
 public:
  /// Wait before the first shot after arming [units: s].
  static constexpr float kFirstShot = 0.1f;
  /// Wait before looking again when nothing is in range [units: s].
  static constexpr float kPollDelay = 0.35f;

  /// Seconds between two shots.
  float _shootDelay = 0.5f;
  std::vector<bt::Ref<BuildingCollider>> _targets;
  bt::Ref<bt::Entity> _indicator;
  bt::Template _laser;
  bt::Ref<Player_ColliderManager> _playerColliderManager;

  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnTriggerEnter(bt::Collider& other) override;
  void OnTriggerExit(bt::Collider& other) override;

  /// Arms (the target list starts afresh) or disarms the range.
  void Activate(bool active);
  bool IsArmed() const { return m_armed; }
  void DestroyMe();

 private:
  bt::Routine Shoting(float time);
  /// Fires at the first building still standing in range; returns the wait before the next try.
  float Shoot();
  bool IsPlayer() const;
  void PlaceIndicator();
  bt::Collider* Volume() const;

  bt::RoutineId m_routine = bt::kNoRoutine;
  bool m_armed = false;
  bool m_subscribed = false;
};
