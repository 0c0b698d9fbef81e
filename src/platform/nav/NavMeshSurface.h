// The navigation surface of a placed scene: gathers the walkable ground and the obstacles
// under its entity (or in the whole scene) and builds the navigation data in one call.
//
//   auto* surface = mapRoot->AddBehaviour<bt::NavMeshSurface>();
//   surface->SetObstacleLayers(bt::LayerMask::Of(kBuildingLayer));
//   surface->SetGround({0, 0, 0}, {360, 0, 360});   // else: the colliders' footprint
//   surface->BuildNavMesh();
//
// An obstacle is an enabled solid collider on an obstacle layer that stands on the ground:
// its top rises more than the agent's climb above the ground and its bottom is below
// MaxObstacleBottom (what floats higher, a saucer say, does not block). Colliders of simulated
// bodies (people, thrown things) never block. Box colliders block by their turned footprint,
// spheres and capsules by their bounding box.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/physics/Collider.h"

namespace bt {

class NavMeshSurface : public Behaviour {
 public:
  enum class Collect { Children, All };

  Collect GetCollect() const { return m_collect; }
  void SetCollect(Collect collect) { m_collect = collect; }
  uint32_t ObstacleLayers() const { return m_obstacleLayers; }
  void SetObstacleLayers(uint32_t mask) { m_obstacleLayers = mask; }
  /// [units: world units above the ground]
  float MaxObstacleBottom() const { return m_maxObstacleBottom; }
  void SetMaxObstacleBottom(float height) { m_maxObstacleBottom = height; }
  /// The walkable rectangle (x, z corners; y of the first is the ground height).
  void SetGround(Vector3 min, Vector3 max);
  NavBuildSettings& Settings() { return m_settings; }

  /// What BuildNavMesh would build from.
  NavBuildInput CollectInput() const;
  /// Builds (or takes from the cache) the data and makes it the service's current data.
  bool BuildNavMesh();

 private:
  Collect m_collect = Collect::Children;
  uint32_t m_obstacleLayers = kAllLayers;
  float m_maxObstacleBottom = 8.0f;
  bool m_hasGround = false;
  Vector3 m_groundMin, m_groundMax;
  NavBuildSettings m_settings;
};

}  // namespace bt
