/*
 * Gathers colliders into a flat ground rectangle and a list of obstacle boxes, then hands both to
 * the navigation service to build from. CollectInput only reads the scene, and BuildNavMesh calls
 * it anew each time, so a collider that has moved counts from the next build on. Until SetGround
 * is called, the rectangle comes from the bounds of the gathered colliders, laid at the height of
 * the entity.
 */
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace bt {

void NavMeshSurface::SetGround(Vector3 min, Vector3 max) {
  m_hasGround = true;
  m_groundMin = min;
  m_groundMax = max;
}

NavBuildInput NavMeshSurface::CollectInput() const {
  std::vector<Collider*> colliders = m_collect == Collect::All ? GetScene().FindObjectsOfType<Collider>()
                                                               : GetEntity().GetBehavioursInChildren<Collider>();
  NavBuildInput input;
  input.settings = m_settings;
  float groundY = m_hasGround ? m_groundMin.y : GetEntity().Position().y;
  bool haveFootprint = false;
  Vector3 lo, hi;
  for (Collider* c : colliders) {
    if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
    WorldShape shape = c->ComputeWorldShape();
    // The footprint grows before the obstacle filters below, so a floor or a low collider that
    // does not block still widens the ground.
    if (!haveFootprint) {
      lo = shape.bounds.min;
      hi = shape.bounds.max;
      haveFootprint = true;
    } else {
      lo = Vector3::Min(lo, shape.bounds.min);
      hi = Vector3::Max(hi, shape.bounds.max);
    }
    if (!(m_obstacleLayers & LayerMask::Of(c->GetEntity().Layer()))) continue;
    // With the ground at 0 and a climb of 0.5, a kerb whose top is at 0.5 is skipped and one at
    // 0.6 goes on to the next test.
    if (shape.bounds.max.y <= groundY + m_settings.agentMaxClimb) continue;
    if (shape.bounds.min.y > groundY + m_maxObstacleBottom) continue;
    Rigidbody* body = c->AttachedRigidbody();
    if (body && !body->IsKinematic()) continue;
    if (shape.kind == ShapeKind::Box && dynamic_cast<BoxCollider*>(c)) {
      input.obstacles.push_back({shape.center, shape.half, c->GetEntity().Rotation()});
    } else {
      Vector3 center = (shape.bounds.min + shape.bounds.max) * 0.5f;
      input.obstacles.push_back({center, (shape.bounds.max - shape.bounds.min) * 0.5f, Quaternion::Identity()});
    }
  }
  if (m_hasGround) {
    input.groundMin = m_groundMin;
    input.groundMax = m_groundMax;
  } else {
    input.groundMin = {lo.x, groundY, lo.z};
    input.groundMax = {hi.x, groundY, hi.z};
  }
  return input;
}

bool NavMeshSurface::BuildNavMesh() {
  NavBuildInput input = CollectInput();
  if (!GetEngine().Service<NavigationWorld>().Build(input)) {
    Log::Error("Navigation data not built for {}", GetEntity().Name());
    return false;
  }
  return true;
}

}  // namespace bt
