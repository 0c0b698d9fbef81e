// Triangle meshes and the procedural primitives every model is built from. A mesh is plain
// data (usable headless); the window's GL backend uploads it once per mesh id.
//   auto box = bt::Mesh::Box();            // unit cube centred on the origin
//   auto part = bt::Mesh::Cylinder(16);    // radius 0.5, height 1, centred
//   auto car  = bt::Mesh::Combine({{box, Matrix4x4::TRS(...)}, {part, ...}});
// Meshes are shared read-only (MeshPtr); faces wind clockwise seen from outside (left-handed
// world, like the camera's).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace bt {

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

enum class PrimitiveType { Box, Cylinder, Sphere, Cone, Disc, Capsule, Quad };

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  /// Box around every vertex (zero box for an empty mesh).
  Bounds ComputeBounds() const;
  /// Appends another mesh moved by a transform (normals follow its rotation and scale).
  void Append(const Mesh& other, const Matrix4x4& transform);

  // Primitives of unit size centred on the origin (the box spans -0.5..0.5 on every axis).
  static Mesh Box();
  /// Radius 0.5, height 1 along y, with caps.
  static Mesh Cylinder(int segments = 16);
  /// Radius 0.5.
  static Mesh Sphere(int segments = 16, int rings = 10);
  /// Base radius 0.5 at y = -0.5, apex at y = +0.5.
  static Mesh Cone(int segments = 16);
  /// Radius 0.5 in the xz plane facing up.
  static Mesh Disc(int segments = 24);
  /// Radius 0.5, total height 2 along y (like a standing person).
  static Mesh Capsule(int segments = 16, int rings = 6);
  /// 1 x 1 in the xy plane facing -z (towards a camera looking along +z).
  static Mesh Quad();
  static Mesh Primitive(PrimitiveType type);
  /// 1 x 1 in the xz plane facing up, split into cells x cells squares (ground, floors).
  static Mesh Plane(int cells);

  /// One mesh from several placed parts: compound models that draw in one call.
  static Mesh Combine(const std::vector<std::pair<std::shared_ptr<const Mesh>, Matrix4x4>>& parts);
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace bt
