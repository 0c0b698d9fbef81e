/*
 * Bakes still meshes into world-space vertex and index streams and tracks which parts of them are
 * still drawn. Merge picks a cell from the centre of the renderer's box, finds or makes a group
 * there, appends the geometry and stores the cell, group and piece numbers in the renderer.
 * Current compares the renderer with what was recorded then, and Release uses the same numbers to
 * mark its piece dead. Streams shrink only when a cell's last live piece leaves, so stored numbers
 * hold while a renderer is merged.
 */
#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace bt {

namespace {
// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

const std::vector<std::pair<uint32_t, uint32_t>>& StaticBatches::Group::Ranges() const {
  if (!rangesStale) return ranges;
  ranges.clear();
  for (const Piece& p : pieces) {
    if (!p.live || p.indexCount == 0) continue;
    // Pieces lie in merge order, so a live piece that starts where the last run ends extends it:
    // (0, 36) and (36, 12) become (0, 48). A dead piece between two live ones leaves two runs.
    if (!ranges.empty() && ranges.back().first + ranges.back().second == p.firstIndex) ranges.back().second += p.indexCount;
    else ranges.emplace_back(p.firstIndex, p.indexCount);
  }
  rangesStale = false;
  return ranges;
}

StaticBatches::Group& StaticBatches::GroupFor(Cell& cell, const std::string& texture, bool underground) {
  for (Group& g : cell.groups)
    if (g.texture == texture && g.underground == underground) return g;
  Group& g = cell.groups.emplace_back();
  // A cell that empties and fills again starts its groups over at version 0; the new id tells them
  // from the old ones.
  g.id = m_nextGroupId++;
  g.texture = texture;
  g.underground = underground;
  return g;
}

void StaticBatches::Append(Group& group, const Mesh& mesh, const Matrix4x4& model, const Material& material) {
  const float* m = model.Data();
  // Normals go through the inverse transpose: for rotation and scale, each column over its
  // squared length.
  float nm[9];
  // A scale of 2 along x gives the column (2, 0, 0) with squared length 4, which becomes (0.5, 0,
  // 0). The results are not made unit length here, and a column of almost no length becomes zero
  // instead of dividing by zero.
  for (int c = 0; c < 3; ++c) {
    const float len2 = m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2];
    const float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
    for (int r = 0; r < 3; ++r) nm[c * 3 + r] = m[c * 4 + r] * inv;
  }
  const Color& c = material.color;
  const uint8_t color[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
  // already in the stream.
  const auto base = static_cast<uint32_t>(group.vertices.size());
  for (const Vertex& v : mesh.vertices) {
    WorldVertex out;
    const Vector3 p = model.MultiplyPoint3x4(v.position);
    out.position[0] = p.x, out.position[1] = p.y, out.position[2] = p.z;
    const float x = v.normal.x, y = v.normal.y, z = v.normal.z;
    for (int r = 0; r < 3; ++r) out.normal[r] = nm[r] * x + nm[3 + r] * y + nm[6 + r] * z;
    out.uv[0] = v.uv.x, out.uv[1] = v.uv.y;
    std::copy_n(color, 4, out.color);
    out.emission = material.emission;
    group.vertices.push_back(out);
    group.top = std::max(group.top, p.y);
  }
  // A mirroring scale turns the winding over: turn the triangles back so the front stays out.
  const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                    m[8] * (m[1] * m[6] - m[5] * m[2]);
  // With base 100, triangle 0, 1, 2 becomes 100, 101, 102, or 100, 102, 101 when mirrored. One or
  // two leftover indices are dropped.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], d = mesh.indices[t + 2];
    group.indices.insert(group.indices.end(), {base + a, base + (det < 0 ? d : b), base + (det < 0 ? b : d)});
  }
}

bool StaticBatches::CanMerge(const MeshRenderer& r) {
  const Material* material = r.GetMaterial().get();
  return material && r.GetMesh() && !material->transparent;
}

void StaticBatches::Merge(MeshRenderer& r) {
  if (!CanMerge(r) || r.m_staticCell >= 0) return;
  const Material* material = r.GetMaterial().get();
  const Mesh* mesh = r.GetMesh().get();
  const Bounds bounds = r.WorldBounds();
  // Rounding down keeps cells equally large across zero: with a side of 72, x = -10 falls in cell
  // -1, where a plain cast would give 0.
  const std::pair<int, int> key{static_cast<int>(std::floor(bounds.center.x / m_cellSize)),
                                static_cast<int>(std::floor(bounds.center.z / m_cellSize))};
  // The size is the index a new cell will get; for a known key, emplace changes nothing and
  // returns the stored index.
  auto [it, added] = m_cellIndex.emplace(key, m_cells.size());
  if (added) m_cells.push_back(std::make_unique<Cell>());
  Cell& cell = *m_cells[it->second];
  if (cell.live == 0) cell.bounds = bounds;
  else {
    cell.bounds.Encapsulate(bounds.Min());
    cell.bounds.Encapsulate(bounds.Max());
  }
  const RenderSettings& ground = GetEngine().Service<RenderSettings>();
  // Pieces below the ground get their own group, so hiding it cannot take away anything above the
  // plane.
  Group& group = GroupFor(cell, material->albedo, ground.GroundEnabled && bounds.Max().y < ground.GroundHeight);
  const auto first = static_cast<uint32_t>(group.indices.size());
  Append(group, *mesh, r.GetEntity().LocalToWorld(), *material);
  group.pieces.push_back({first, static_cast<uint32_t>(group.indices.size()) - first, true});
  ++group.version;
  group.rangesStale = true;
  ++cell.live;
  ++m_live;
  r.m_staticCell = static_cast<int>(it->second);
  // Stored as an index because adding a group to the cell may move the others in memory.
  r.m_staticGroup = static_cast<int>(&group - cell.groups.data());
  r.m_staticPiece = static_cast<int>(group.pieces.size()) - 1;
  r.m_merged = {r.GetEntity().PoseVersion(), material, mesh, material->color, material->emission};
}

bool StaticBatches::Current(const MeshRenderer& r) const {
  if (r.m_staticCell < 0) return false;
  const Material* m = r.GetMaterial().get();
  const MeshRenderer::Merged& was = r.m_merged;
  // Colour and glow are compared by value, since a material can change in place behind the same
  // pointer. The texture is compared with the group's, where it was recorded.
  return m == was.material && r.GetMesh().get() == was.mesh && r.GetEntity().PoseVersion() == was.pose &&
         m->color == was.color && m->emission == was.emission && !m->transparent &&
         m->albedo == m_cells[static_cast<size_t>(r.m_staticCell)]->groups[static_cast<size_t>(r.m_staticGroup)].texture;
}

bool StaticBatches::HiddenByGround(const Cell& cell, const Group& group, Vector3 eye) {
  const RenderSettings& ground = GetEngine().Service<RenderSettings>();
  if (!group.underground || !ground.GroundEnabled || group.top >= ground.GroundHeight || eye.y <= ground.GroundHeight)
    return false;
  // The plane is a square of half side GroundExtent centred under the camera.
  const Vector3 lo = cell.bounds.Min(), hi = cell.bounds.Max();
  const float reach = ground.GroundExtent;
  // The box is the whole cell's, not the group's, so in doubt the group is drawn.
  return lo.x >= eye.x - reach && hi.x <= eye.x + reach && lo.z >= eye.z - reach && hi.z <= eye.z + reach;
}

void StaticBatches::Release(MeshRenderer& r, bool moved) {
  if (r.m_staticCell < 0) return;
  Cell& cell = *m_cells[static_cast<size_t>(r.m_staticCell)];
  Group& group = cell.groups[static_cast<size_t>(r.m_staticGroup)];
  // The geometry stays in the streams, so the version stands and only the ranges change.
  group.pieces[static_cast<size_t>(r.m_staticPiece)].live = false;
  group.rangesStale = true;
  r.m_staticCell = r.m_staticGroup = r.m_staticPiece = -1;
  r.m_staticLeft = moved;
  --m_live;
  // An emptied cell (a scene unloading) lets its streams go; the next merge starts it anew.
  if (--cell.live == 0) cell.groups.clear();
}

}  // namespace bt
