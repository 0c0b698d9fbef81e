// An agent that moves its entity over the navigation data every frame: toward a destination
// along a path, or by a velocity set directly (then the destination is not used until the next
// SetDestination). The entity stands BaseOffset (times its height scale) above the data.
//
//   auto* agent = bot->AddBehaviour<bt::NavAgent>();
//   agent->SetSpeed(15);
//   agent->SetDestination(target->Position());
//   agent->SetVelocity(away * speed);    // flee: steer by hand
//   if (agent->IsOnNavMesh()) ...
//
// An agent off the data (none built yet, or placed far from it) tries to place itself again
// every frame; moving its entity by hand makes it place itself at the new spot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshTypes.h"

namespace bt {

class NavigationWorld;

class NavAgent : public Behaviour {
 public:
  NavAgent();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// [units: world units / s, limit: >= 0]
  float Speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed < 0.0f ? 0.0f : speed; }
  /// Turning toward the direction of travel [units: degrees / s].
  float AngularSpeed() const { return m_angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond) { m_angularSpeed = degreesPerSecond; }
  bool UpdateRotation() const { return m_updateRotation; }
  void SetUpdateRotation(bool update) { m_updateRotation = update; }
  /// Height of the entity above the data, in the entity's own units [units: local units].
  float BaseOffset() const { return m_baseOffset; }
  void SetBaseOffset(float offset);
  /// Stops this far from the destination [units: world units, limit: >= 0].
  float StoppingDistance() const { return m_stoppingDistance; }
  void SetStoppingDistance(float d) { m_stoppingDistance = d < 0.0f ? 0.0f : d; }
  uint32_t AreaMask() const { return m_areaMask; }
  void SetAreaMask(uint32_t mask) { m_areaMask = mask; }

  /// Plans a path there; false when the agent or the point is off the data.
  bool SetDestination(Vector3 target);
  Vector3 Destination() const { return m_destination; }
  /// Forgets the destination and the path; the agent stands.
  void ResetPath();
  bool HasPath() const { return !m_corners.empty(); }
  const std::vector<Vector3>& PathCorners() const { return m_corners; }
  NavMeshPathStatus PathStatus() const { return m_pathStatus; }
  /// Along the path still to go [units: world units].
  float RemainingDistance() const;

  /// The velocity of the last frame's move [units: world units / s].
  Vector3 Velocity() const { return m_velocity; }
  /// Moves by this velocity from now on; the destination is not used.
  void SetVelocity(Vector3 velocity);

  /// Enabled, with data, and standing on it.
  bool IsOnNavMesh() const;
  /// The agent's point on the data (without the base offset).
  Vector3 NavPosition() const { return m_navPosition; }
  /// Places the agent at the point of the data nearest to `position`.
  bool Warp(Vector3 position);
  /// Path from the agent to `target` without following it.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;

 private:
  NavigationWorld& World() const;
  bool Place(Vector3 position);
  void ApplyPose(Vector3 previousNav, float dt);
  void FollowPath(float dt);
  void MoveBy(Vector3 delta);

  float m_speed = 3.5f;
  float m_angularSpeed = 360.0f;
  float m_baseOffset = 0.0f;
  float m_stoppingDistance = 0.0f;
  uint32_t m_areaMask = kAllAreas;
  bool m_updateRotation = true;
  bool m_manualVelocity = false;
  bool m_hasDestination = false;
  Vector3 m_destination;
  Vector3 m_velocity;
  Vector3 m_navPosition;
  uint64_t m_ref = 0;
  uint32_t m_dataVersion = 0;
  uint64_t m_poseVersion = 0;
  std::vector<Vector3> m_corners;  // still to reach, nearest first
  NavMeshPath m_pathScratch;
  NavMeshPathStatus m_pathStatus = NavMeshPathStatus::PathInvalid;
};

}  // namespace bt
