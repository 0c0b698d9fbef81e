// The older single-purpose mover of a person: walks to random waypoints of its path (never the
// last one), turns toward them, picks anew when it bumps into another person, and shows its
// motion state in its animation state machine.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/MoverLiftSwitch.h"

namespace bt {
class Animator;
}

class Human : public bt::Behaviour {
 public:
  enum class HumanMoveState { Stand = 0, Run = 1, Fly = 2 };

  HumanMoveState m_MoveState = HumanMoveState::Stand;
  /// The path parent; optional.
  bt::Ref<bt::Entity> Waypoints;
  bt::Ref<bt::Entity> Waypoint;
  /// The visual child.
  bt::Ref<bt::Entity> Mesh;
  /// Texture names.
  std::vector<std::string> MeshTexture;
  bt::Ref<bt::Animator> MeshAnimator;
  /// [units: world units per second]
  float Speed = 0.5f;
  bt::Vector3 MoveDirection;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnCollisionEnter(const bt::Collision& collision) override;

  void ChooseWaypoint();
  void SelfUpdate();

 private:
  void WriteState();
  MoverLiftSwitch _lift;
};
