// The town's still geometry merged once into large vertex streams, one per cell of the ground
// and texture, so that the GPU keeps it and a frame draws a whole cell in one call instead of
// moving every small mesh again. Mesh renderers marked static join the cell under them when
// first seen; while a piece's pose, mesh and material stay as they were merged it is drawn
// from its cell. A piece that moves, changes its look or is switched off (an abducted
// building, a flashing tree, a hidden variant) leaves its cell at once and draws as any other
// renderer from then on: its cell skips the piece's index range. Built without GL, so the
// GL backend only uploads a group when its version changes and draws its live ranges.
//   renderer->SetStatic(true);                          // at build time, for what never moves
//   queue.Build(renderers, vp, view, lerp, &engine.Service<bt::StaticBatches>());
//   for (const auto* g : queue.StaticGroups()) ...      // draw g->vertices by g->Ranges()
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace bt {

class MeshRenderer;
struct Material;
class Mesh;

/// A vertex already in the world, with its material's colour and glow baked in.
struct WorldVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
  float emission;
};

class StaticBatches : public EngineService {
 public:
  explicit StaticBatches(Engine& engine) : EngineService(engine) {}

  /// Pieces of one texture in one cell, as one vertex and index stream.
  struct Group {
    uint64_t id = 0;       // unique for the life of the process
    uint64_t version = 0;  // grows whenever the streams change (an upload is due)
    std::string texture;   // empty: untextured
    /// Every piece lay wholly below the ground plane when merged (a chunk's base under the
    /// plane); such a group is left out while the plane hides it (see HiddenByGround).
    bool underground = false;
    float top = -1e30f;  // highest point of its vertices [world units]
    std::vector<WorldVertex> vertices;
    std::vector<uint32_t> indices;
    /// The live pieces' index runs, neighbours joined: {first index, index count}.
    const std::vector<std::pair<uint32_t, uint32_t>>& Ranges() const;

   private:
    friend class StaticBatches;
    struct Piece {
      uint32_t firstIndex = 0, indexCount = 0;
      bool live = true;  // false once its renderer left
    };
    std::vector<Piece> pieces;
    mutable std::vector<std::pair<uint32_t, uint32_t>> ranges;
    mutable bool rangesStale = true;
  };
  struct Cell {
    Bounds bounds;  // around every piece merged since the cell was last empty
    std::vector<Group> groups;
    int live = 0;
  };

  /// Side of the square cells [world units, limit: > 0]; set before anything is merged.
  void SetCellSize(float size) { m_cellSize = size; }
  float CellSize() const { return m_cellSize; }

  /// True for what a cell can hold: a mesh with an opaque material.
  static bool CanMerge(const MeshRenderer& renderer);
  /// Merges a static, opaque renderer into its cell as it stands now.
  void Merge(MeshRenderer& renderer);
  /// True while `renderer` is merged and its pose, mesh and material are as merged.
  bool Current(const MeshRenderer& renderer) const;
  /// Takes a merged renderer out of its cell; `moved`: it changed rather than switched off,
  /// so it is not merged again until it is next enabled.
  void Release(MeshRenderer& renderer, bool moved);

  /// True while the ground plane covers `group` for a camera at `eye`: the group lies below
  /// the plane, the camera above it, and the cell inside the plane's square around the camera.
  bool HiddenByGround(const Cell& cell, const Group& group, Vector3 eye);

  const std::vector<std::unique_ptr<Cell>>& Cells() const { return m_cells; }
  int LivePieces() const { return m_live; }

 private:
  Group& GroupFor(Cell& cell, const std::string& texture, bool underground);
  static void Append(Group& group, const Mesh& mesh, const Matrix4x4& model, const Material& material);

  float m_cellSize = 72.0f;
  std::vector<std::unique_ptr<Cell>> m_cells;
  std::map<std::pair<int, int>, size_t> m_cellIndex;  // touched only when merging
  uint64_t m_nextGroupId = 1;
  int m_live = 0;
};

}  // namespace bt
