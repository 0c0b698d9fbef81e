// The navigation service: Recast builds the navigation data over a flat ground with box
// obstacles in one call; Detour answers paths, nearest points and ray casts along it.
//
//   auto& nav = GetEngine().Service<bt::NavigationWorld>();
//   nav.Build(input);                              // or NavMeshSurface::BuildNavMesh()
//   bt::NavMeshPath path;
//   if (nav.CalculatePath(from, to, bt::kAllAreas, path) && path.IsComplete()) ...
//   if (auto p = nav.SamplePosition(candidate, 3.0f, bt::kAllAreas)) goal = p->position;
//   bt::NavMeshHit hit;
//   if (nav.Raycast(p, q, bt::kWalkableAreaMask, hit)) blockedAt = hit.position;
//
// Builds are cached by their input: building the same layout again (a map set keeps its
// layout for the whole run) reuses the data built first. Heights: the data lies on the ground;
// queries accept points up to kQueryHeight above or below it (flying agents ask from the air).
// A point counts as on the data within the agent radius plus two cells of it horizontally,
// since the data keeps that clearance from obstacles and edges; a path whose end lies farther
// from the data is partial.
//
// Settings (NavBuildSettings defaults): cells of 0.75 units on the ground and 0.25 in height,
// agent radius 1.2, height 2, climb 0.5. Over a 360 x 360 town with 400 buildings that gives
// about 1,350 polygons, built in under 100 ms; a path across the town costs tens of
// microseconds. Paths come from a weighted A* over the polygons (see NavigationWorld.cpp),
// then Detour pulls their corners tight.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace bt {

class NavigationWorld : public EngineService {
 public:
  /// How far above or below the data a query point may be [units: world units].
  static constexpr float kQueryHeight = 200.0f;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  /// Builds (or takes from the cache) the data for this input and makes it current. False,
  /// with a logged error, when Recast fails or the ground is empty.
  bool Build(const NavBuildInput& input);
  bool HasData() const { return m_current != nullptr; }
  /// Drops the current data (the cache keeps it).
  void Clear() { m_current.reset(); }
  void ClearCache();
  size_t CachedLayouts() const { return m_cache.size(); }
  const NavBuildSettings& Settings() const;
  int PolygonCount() const;
  /// Size of the current Detour data [units: bytes].
  size_t DataBytes() const;

  /// Path from `from` to `to`. False (and status PathInvalid) when either end is off the data
  /// or there is no data; true with a complete or partial path otherwise.
  bool CalculatePath(Vector3 from, Vector3 to, uint32_t areaMask, NavMeshPath& path);
  /// Nearest point of the data within maxDistance of p, over the areas of the mask.
  std::optional<NavMeshHit> SamplePosition(Vector3 p, float maxDistance, uint32_t areaMask);
  /// Casts along the data from `from` toward `to`. True when blocked before `to`: `hit` gives
  /// where (the start itself when it is off the data). False when `to` is reached.
  bool Raycast(Vector3 from, Vector3 to, uint32_t areaMask, NavMeshHit& hit);

  // For agents: the polygon under a point, and moving over the surface.
  uint64_t FindPolygon(Vector3 p, Vector3& onMesh, uint32_t areaMask);
  /// Moves from `from` (on polygon `ref`) toward `to`, sliding along edges; returns the end
  /// point and updates `ref`.
  Vector3 MoveAlongSurface(uint64_t& ref, Vector3 from, Vector3 to, uint32_t areaMask);
  /// Grows every time the current data changes, so agents know to place themselves again.
  uint32_t DataVersion() const { return m_dataVersion; }

 private:
  struct NavData;
  std::shared_ptr<NavData> BuildData(const NavBuildInput& input);
  float OnMeshTolerance() const;

  std::shared_ptr<NavData> m_current;
  std::vector<unsigned int> m_corridor;  // polygon references of the last path
  std::vector<std::pair<NavBuildInput, std::shared_ptr<NavData>>> m_cache;
  uint32_t m_dataVersion = 0;
};

}  // namespace bt
