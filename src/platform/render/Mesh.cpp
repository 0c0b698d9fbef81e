/*
 * Builds vertex and index lists for unit-sized primitives and joins placed meshes into one. The
 * shape builders lay out vertices with outward normals through AddVertex, then pass index triples
 * to AddTriangle, which picks the winding from those normals. Vertices therefore have to exist,
 * with their normals, before the triangles that use them. Append works on finished meshes instead:
 * it copies triangles as they are and corrects the winding only for mirrored transforms.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace bt {

namespace {


uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Emits a triangle wound clockwise seen from the side its vertex normals face; skips slivers
// (the collapsed corners at a sphere's poles).
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  // Only the index list grows below, so these references into the vertex list stay valid.
  const Vertex &va = m.vertices[a], &vb = m.vertices[b], &vc = m.vertices[c];
  Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the triangle's area, so this drops triangles with an area
  // below about 5e-7.
  if (face.SqrMagnitude() < 1e-12f) return;
  Vector3 facing = va.normal + vb.normal + vc.normal;
  // Callers may give the corners in either order: if the face points against the summed normals,
  // swapping two corners flips it.
  if (Vector3::Dot(face, facing) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// `u` and `v` are half-edges from the centre, so the face measures 2|u| by 2|v|. Each face gets
// four vertices of its own, which keeps the edges between faces hard.
void AddQuadFace(Mesh& m, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
  uint32_t i0 = AddVertex(m, center - u - v, normal, {0, 0});
  uint32_t i1 = AddVertex(m, center + u - v, normal, {1, 0});
  uint32_t i2 = AddVertex(m, center + u + v, normal, {1, 1});
  uint32_t i3 = AddVertex(m, center - u + v, normal, {0, 1});
  AddTriangle(m, i0, i1, i2);
  AddTriangle(m, i0, i2, i3);
}

// A flat round cap in the xz plane at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& m, float y, float radius, int segments, float up) {
  Vector3 n{0, up, 0};
  uint32_t center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.vertices.size());
  // The rim's first point is repeated at the end, so the fan below can use first + i + 1 without
  // wrapping. With 16 segments that makes 1 + 17 vertices and 16 triangles.
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * kPi * i / segments;
    float x = Mathf::Cos(a), z = Mathf::Sin(a);
    AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int i = 0; i < segments; ++i) AddTriangle(m, center, first + i, first + i + 1);
}

struct Row {
  float latitude;  // 0 at the top pole, pi at the bottom
  // Shifts the ring along y without affecting its normal, which comes from the latitude alone.
  float yOffset;
};

// Rows of a sphere-like surface of radius 0.5, joined in order.
Mesh Revolve(const std::vector<Row>& rows, int segments, float height) {
  Mesh m;
  // One extra vertex per ring: the seam needs the same position twice, with u = 0 and u = 1, or
  // the texture would run backwards across the last segment.
  const int stride = segments + 1;
  for (size_t r = 0; r < rows.size(); ++r) {
    float lat = rows[r].latitude;
    float ringRadius = 0.5f * Mathf::Sin(lat), y = 0.5f * Mathf::Cos(lat);
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * s / segments;
      Vector3 n{Mathf::Sin(lat) * Mathf::Cos(a), Mathf::Cos(lat), Mathf::Sin(lat) * Mathf::Sin(a)};
      Vector3 p{ringRadius * Mathf::Cos(a), y + rows[r].yOffset, ringRadius * Mathf::Sin(a)};
      // v runs from 0 at the bottom to 1 at the top when `height` is the full height: a capsule's
      // top at y = 1 gives 0.5 + 1 / 2 = 1.
      AddVertex(m, p, n, {static_cast<float>(s) / segments, 0.5f + p.y / height});
    }
  }
  for (size_t r = 0; r + 1 < rows.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b are neighbours on ring r, with c and d below them on the next ring. At a pole one
      // ring shrinks to a point, so AddTriangle keeps only one of the two triangles.
      uint32_t a = static_cast<uint32_t>(r * stride + s), b = a + 1;
      uint32_t c = a + stride, d = c + 1;
      AddTriangle(m, a, b, d);
      AddTriangle(m, a, d, c);
    }
  return m;
}

}  // namespace

Bounds Mesh::ComputeBounds() const {
  if (vertices.empty()) return {};
  Vector3 lo = vertices[0].position, hi = lo;
  for (const Vertex& v : vertices) {
    lo = Vector3::Min(lo, v.position);
    hi = Vector3::Max(hi, v.position);
  }
  // Centre and half-extents: corners at -0.5 and 0.5 give centre 0 and extents 0.5.
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Append(const Mesh& other, const Matrix4x4& transform) {
  // Normals go through the inverse transpose so that non-uniform scale keeps them upright.
  Matrix4x4 inv = transform.Inverse();
  auto normalOf = [&](Vector3 n) {
    // Only the 3x3 part is used, so translation leaves normals alone; normalizing removes the
    // length that scale brings in.
    Vector3 out{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
    return out.Normalized();
  };
  // A mirroring transform turns the winding inside out: swap two corners back.
  Vector3 c0 = transform.MultiplyVector({1, 0, 0}), c1 = transform.MultiplyVector({0, 1, 0});
  // This triple product is the determinant's sign: a scale of (-1, 1, 1) gives -1, so the mesh is
  // mirrored, while negating two axes gives +1 and needs no swap.
  bool mirrored = Vector3::Dot(Vector3::Cross(c0, c1), transform.MultiplyVector({0, 0, 1})) < 0.0f;
  // Taken before any vertex is added, because the other mesh's indices count from its own first
  // vertex.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (const Vertex& v : other.vertices)
    vertices.push_back({transform.MultiplyPoint3x4(v.position), normalOf(v.normal), v.uv});
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    uint32_t a = base + other.indices[i], b = base + other.indices[i + 1], c = base + other.indices[i + 2];
    if (mirrored) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
}

// Six separate faces give 24 vertices and 12 triangles, since each corner needs three different
// normals.
Mesh Mesh::Box() {
  Mesh m;
  const float h = 0.5f;
  AddQuadFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  AddQuadFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  AddQuadFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  AddQuadFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  AddQuadFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  AddQuadFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  return m;
}

Mesh Mesh::Cylinder(int segments) {
  Mesh m;
  const int stride = 2;
  for (int s = 0; s <= segments; ++s) {
    float a = 2.0f * kPi * s / segments;
    Vector3 n{Mathf::Cos(a), 0, Mathf::Sin(a)};
    float u = static_cast<float>(s) / segments;
    AddVertex(m, {n.x * 0.5f, 0.5f, n.z * 0.5f}, n, {u, 1});
    AddVertex(m, {n.x * 0.5f, -0.5f, n.z * 0.5f}, n, {u, 0});
  }
  for (int s = 0; s < segments; ++s) {
    // Vertices alternate top and bottom, so step s owns 2s and 2s + 1, and the next step's pair
    // starts two later.
    uint32_t a = static_cast<uint32_t>(s * stride), b = a + 1, c = a + stride, d = c + 1;
    AddTriangle(m, a, b, d);
    AddTriangle(m, a, d, c);
  }
  // The caps add their own rim vertices because their normals point along y, while the side's
  // point outwards.
  AddCap(m, 0.5f, 0.5f, segments, 1.0f);
  AddCap(m, -0.5f, 0.5f, segments, -1.0f);
  return m;
}

Mesh Mesh::Sphere(int segments, int rings) {
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) rows.push_back({kPi * r / rings, 0.0f});
  return Revolve(rows, segments, 1.0f);
}

// The equator appears twice, at y = 0.5 and y = -0.5, and the quads Revolve puts between those two
// rows form the straight wall. Six rings give 14 rows.
Mesh Mesh::Capsule(int segments, int rings) {
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * kPi * r / rings, 0.5f});
  for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * kPi + 0.5f * kPi * r / rings, -0.5f});
  return Revolve(rows, segments, 2.0f);
}

Mesh Mesh::Cone(int segments) {
  Mesh m;
  // Side normals lean up by the slope of a cone of radius 0.5 and height 1.
  const float slope = 0.5f;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2.0f * kPi * s / segments, a1 = 2.0f * kPi * (s + 1) / segments, am = 0.5f * (a0 + a1);
    auto normal = [&](float a) { return Vector3{Mathf::Cos(a), slope, Mathf::Sin(a)}.Normalized(); };
    // Each side triangle has its own apex vertex, with the normal of the segment's middle angle,
    // as no single normal suits the whole tip.
    uint32_t apex = AddVertex(m, {0, 0.5f, 0}, normal(am), {0.5f, 1});
    uint32_t b0 = AddVertex(m, {0.5f * Mathf::Cos(a0), -0.5f, 0.5f * Mathf::Sin(a0)}, normal(a0), {0, 0});
    uint32_t b1 = AddVertex(m, {0.5f * Mathf::Cos(a1), -0.5f, 0.5f * Mathf::Sin(a1)}, normal(a1), {1, 0});
    AddTriangle(m, apex, b0, b1);
  }
  AddCap(m, -0.5f, 0.5f, segments, -1.0f);
  return m;
}

Mesh Mesh::Disc(int segments) {
  Mesh m;
  AddCap(m, 0.0f, 0.5f, segments, 1.0f);
  return m;
}

Mesh Mesh::Quad() {
  Mesh m;
  AddQuadFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return m;
}

Mesh Mesh::Plane(int cells) {
  Mesh m;
  // At least one cell, as the uv division below needs a non-zero count.
  cells = std::max(cells, 1);
  const uint32_t stride = static_cast<uint32_t>(cells + 1);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
      AddVertex(m, {u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v});
    }
  for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
      // Vertices are stored row by row along x and shared between cells: 2 cells per side give 9
      // vertices and 8 triangles, and a step of `stride` moves one row in z.
      uint32_t a = z * stride + x;
      AddTriangle(m, a, a + 1, a + stride + 1);
      AddTriangle(m, a, a + stride + 1, a + stride);
    }
  return m;
}

Mesh Mesh::Primitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cone: return Cone();
    case PrimitiveType::Disc: return Disc();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Quad: return Quad();
  }
  // Reached only for a value outside the enum.
  return Box();
}

// Parts are appended in list order, each transform placing its part in the combined mesh's space.
// Null meshes are skipped, and an empty list gives an empty mesh.
Mesh Mesh::Combine(const std::vector<std::pair<std::shared_ptr<const Mesh>, Matrix4x4>>& parts) {
  Mesh out;
  for (const auto& [mesh, transform] : parts)
    if (mesh) out.Append(*mesh, transform);
  return out;
}

}  // namespace bt
