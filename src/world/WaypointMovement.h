// The general street-life mover of people, animals and vehicles: walks a waypoint path (in
// order or at random) by moving its transform once per frame tick, mirrors its motion state
// into its animation state machine and gives each instance its own look.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "world/MoverLiftSwitch.h"
#include "platform/render/Mesh.h"

namespace bt {
class Animator;
class Rigidbody;
}  // namespace bt
class Waypoints;

class WaypointMovement : public bt::Behaviour {
 public:
  enum class ObstacleType { Human = 0, Animal = 1, Vehicle = 2 };
  enum class ObstacleMoveState { Stand = 0, Run = 1, Fly = 2 };

  ObstacleType obstacleType = ObstacleType::Human;
  /// True: visit the waypoints in order, wrapping; false: pick the next one at random.
  bool moveCicle = false;
  bt::Ref<Waypoints> waypoints;
  bt::Ref<bt::Entity> waypoint;
  int wayN = 0;
  /// [units: world units per second]
  float speed = 0.5f;
  bt::Vector3 moveDirection;
  /// The visual child whose texture or mesh is varied.
  bt::Ref<bt::Entity> _mesh;
  bt::Ref<bt::Animator> meshAnimator;
  bt::Ref<bt::Rigidbody> rigidbody;
  std::vector<bt::MeshPtr> meshes;
  /// Texture names.
  std::vector<std::string> textures;

  ObstacleMoveState MoveState() const { return _moveState; }
  void SetMoveState(ObstacleMoveState state);

  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetVariant();
  void InitWaypoint();
  void SelfUpdate();

 private:
  void Unsubscribe();
  ObstacleMoveState _moveState = ObstacleMoveState::Stand;
  bool _subscribed = false;
  MoverLiftSwitch _lift;
};
