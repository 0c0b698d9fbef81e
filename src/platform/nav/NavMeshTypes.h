// Plain records of the navigation service: build settings and input, paths, hits, area masks.
// Areas: index 0 is "Walkable", the one area the builder produces; a mask selects area n
// with bit n, so the walkable mask is 1 and kAllAreas takes every area.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bt {

constexpr uint32_t kAllAreas = 0xFFFFFFFFu;
constexpr uint32_t kWalkableAreaMask = 1u;

/// How the navigation data is rasterised and whom it is for. The defaults suit a saucer-sized
/// agent over a town of a few hundred units (see the service's header for the figures).
struct NavBuildSettings {
  /// Grid cell on the ground plane [units: world units, limit: > 0].
  float cellSize = 0.75f;
  /// Height step of the grid [units: world units, limit: > 0].
  float cellHeight = 0.25f;
  /// Clearance kept from obstacles and from the ground's edge [units: world units, limit: >= 0].
  float agentRadius = 1.2f;
  /// [units: world units, limit: > 0]
  float agentHeight = 2.0f;
  /// Steps up to this height are walked over [units: world units, limit: >= 0].
  float agentMaxClimb = 0.5f;
  /// Longest polygon edge along the border [units: world units, limit: >= 0; 0 = no limit].
  float maxEdgeLength = 24.0f;
  bool operator==(const NavBuildSettings&) const = default;
};

/// An oriented box that blocks walking over its footprint.
struct NavObstacle {
  Vector3 center;
  Vector3 halfExtents;
  Quaternion rotation;
  bool operator==(const NavObstacle&) const = default;
};

/// Everything one build reads: a flat walkable ground rectangle at height groundY, and the
/// obstacles standing on it.
struct NavBuildInput {
  Vector3 groundMin;  // x, z corner; y is the ground height
  Vector3 groundMax;  // x, z corner
  std::vector<NavObstacle> obstacles;
  NavBuildSettings settings;
  bool operator==(const NavBuildInput&) const = default;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path over the navigation data: its corners from start to end, and whether it reaches
/// the requested end. A partial path ends at the reachable point nearest to it.
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  bool IsComplete() const { return status == NavMeshPathStatus::PathComplete; }
  /// Sum of the distances between consecutive corners [units: world units].
  float Length() const;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

/// A point found on the navigation data: by sampling, or where a ray along it is blocked.
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;  // for a blocked ray: the normal of the edge that blocks it
  /// From the query's point or from the ray's start [units: world units].
  float distance = 0.0f;
  bool hit = false;
};

}  // namespace bt
