/*
 * Moves an entity over the navigation mesh, along a computed path or by a velocity set from
 * outside. The agent keeps its own position on the mesh, m_navPosition, and Place ties it to a
 * polygon. Each Update checks that tie, advances the position through FollowPath or MoveBy, and
 * lets ApplyPose write the result to the entity. The tie counts only while the data version and
 * the entity's pose version are the ones last seen.
 */
#include "platform/nav/NavAgent.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavigationWorld.h"

namespace bt {

NavAgent::NavAgent() { RequestTicks(kTickUpdate); }

NavigationWorld& NavAgent::World() const { return GetEngine().Service<NavigationWorld>(); }

void NavAgent::OnEnable() {
  m_ref = 0;
  m_velocity = Vector3::Zero();
  if (Place(GetEntity().Position())) ApplyPose(m_navPosition, 0.0f);
}

void NavAgent::OnDisable() {
  m_ref = 0;
  m_manualVelocity = false;
  m_velocity = Vector3::Zero();
  ResetPath();
}

void NavAgent::SetBaseOffset(float offset) { m_baseOffset = offset; }

bool NavAgent::Place(Vector3 position) {
  NavigationWorld& world = World();
  // Cleared first, so that a failed placement leaves the agent off the mesh instead of on a stale
  // polygon.
  m_ref = 0;
  if (!world.HasData()) return false;
  Vector3 onMesh;
  uint64_t ref = world.FindPolygon(position, onMesh, m_areaMask);
  if (!ref) return false;
  m_ref = ref;
  m_navPosition = onMesh;
  m_dataVersion = world.DataVersion();
  return true;
}

bool NavAgent::IsOnNavMesh() const {
  if (!IsActiveAndEnabled() || !m_ref) return false;
  const NavigationWorld& world = World();
  return world.HasData() && world.DataVersion() == m_dataVersion;
}

bool NavAgent::Warp(Vector3 position) {
  // The path and velocity are dropped even if the placement then fails.
  ResetPath();
  m_manualVelocity = false;
  m_velocity = Vector3::Zero();
  if (!Place(position)) return false;
  ApplyPose(m_navPosition, 0.0f);
  return true;
}

bool NavAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  if (!IsOnNavMesh()) {
    path.Clear();
    return false;
  }
  return World().CalculatePath(m_navPosition, target, m_areaMask, path);
}

bool NavAgent::SetDestination(Vector3 target) {
  if (!IsActiveAndEnabled()) return false;
  if (!IsOnNavMesh() && !Place(GetEntity().Position())) return false;
  // The path is computed into a scratch object, so on failure the agent keeps its old corners and
  // destination.
  NavMeshPath& path = m_pathScratch;
  if (!World().CalculatePath(m_navPosition, target, m_areaMask, path)) return false;
  m_corners.swap(path.corners);  // the old corners' storage serves the next path
  // The first corner is where the agent stands.
  if (!m_corners.empty() && (m_corners.front() - m_navPosition).Flat().SqrMagnitude() < 1e-6f)
    m_corners.erase(m_corners.begin());
  m_pathStatus = path.status;
  m_destination = target;
  m_hasDestination = true;
  m_manualVelocity = false;
  return true;
}

void NavAgent::ResetPath() {
  m_corners.clear();
  m_hasDestination = false;
  m_pathStatus = NavMeshPathStatus::PathInvalid;
}

// Sums the legs from the agent through the remaining corners, height included; without a path it
// is 0.
float NavAgent::RemainingDistance() const {
  float sum = 0.0f;
  Vector3 at = m_navPosition;
  for (const Vector3& c : m_corners) {
    sum += Vector3::Distance(at, c);
    at = c;
  }
  return sum;
}

void NavAgent::SetVelocity(Vector3 velocity) {
  m_velocity = velocity;
  // Velocity mode holds until SetDestination, Warp or disabling ends it; ResetPath alone does not.
  m_manualVelocity = true;
}

void NavAgent::Update() {
  NavigationWorld& world = World();
  if (!world.HasData()) {
    m_ref = 0;
    return;
  }
  Entity& e = GetEntity();
  // Any other writer of the entity's pose changes its PoseVersion, which makes the agent find its
  // place anew from the entity's position.
  bool placed = m_ref && m_dataVersion == world.DataVersion() && e.PoseVersion() == m_poseVersion;
  if (!placed && !Place(e.Position())) return;  // off the data, or moved by hand
  float dt = GetTime().DeltaTime();
  if (dt <= 0.0f) return;
  Vector3 before = m_navPosition;
  if (m_manualVelocity) MoveBy(m_velocity.Flat() * dt);
  else FollowPath(dt);
  ApplyPose(before, dt);
}

void NavAgent::MoveBy(Vector3 delta) {
  m_navPosition = World().MoveAlongSurface(m_ref, m_navPosition, m_navPosition + delta, m_areaMask);
}

// Spends one frame's travel across as many corners as it reaches. With speed 3 and dt 0.1 the
// budget is 0.3: a corner 0.1 away takes 0.1 and is removed, and the other 0.2 goes towards the
// next.
void NavAgent::FollowPath(float dt) {
  float budget = m_speed * dt;
  while (budget > 1e-6f && !m_corners.empty()) {
    bool last = m_corners.size() == 1;
    Vector3 to = (m_corners.front() - m_navPosition).Flat();
    float distance = to.Magnitude();
    // The stopping distance applies to the final corner only; the ones before it are walked right
    // up to.
    float stopAt = last ? m_stoppingDistance : 0.0f;
    if (distance <= stopAt + 1e-3f) {
      m_corners.erase(m_corners.begin());
      continue;
    }
    float step = std::fmin(budget, distance - stopAt);
    MoveBy(to * (step / distance));
    budget -= step;
    // Each pass either uses up the budget or removes a corner, so the loop ends even where the
    // mesh holds the agent back.
    if (step >= distance - stopAt - 1e-4f) m_corners.erase(m_corners.begin());
  }
}

void NavAgent::ApplyPose(Vector3 previousNav, float dt) {
  Entity& e = GetEntity();
  // On a path the velocity is measured from the distance really covered; a manual one is left as
  // it was set.
  if (!m_manualVelocity) m_velocity = dt > 0.0f ? (m_navPosition - previousNav) / dt : Vector3::Zero();
  e.SetPosition(m_navPosition + Vector3::Up() * (m_baseOffset * e.LossyScale().y));
  Vector3 heading = (m_navPosition - previousNav).Flat();
  // Without real horizontal movement there is no direction to face, so the rotation is kept.
  if (m_updateRotation && dt > 0.0f && heading.SqrMagnitude() > 1e-8f) {
    Quaternion want = Quaternion::LookRotation(heading.Normalized());
    e.SetRotation(Quaternion::RotateTowards(e.Rotation(), want, m_angularSpeed * dt));
  }
  // Read after the writes above; otherwise the next Update would take the agent's own move for one
  // by hand.
  m_poseVersion = e.PoseVersion();
}

}  // namespace bt
