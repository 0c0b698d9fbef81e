// What one camera draws this frame, sorted for the GPU: visible mesh renderers grouped into
// instance batches (same mesh, texture and blending), transparent ones back to front, and the
// lines, particle systems and world texts in view; with static batches, the merged cells in
// view instead of the still renderers they hold (less what the ground plane hides). Built without GL, so batching and culling
// are testable headless; the GL backend turns each batch into one draw call.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/StaticBatches.h"

namespace bt {

class Renderers;
class RenderInterpolation;
class StaticBatches;
class LineRenderer;
class ParticleSystem;
class Renderer;
class MeshRenderer;
class WorldText;

/// Per-instance data as the shader reads it: model matrix (column-major), colour, emission.
struct InstanceData {
  float model[16];
  float color[4];
  float emission;
  float pad[3];
};
static_assert(sizeof(InstanceData) == 96);

struct MeshBatch {
  MeshPtr mesh;
  std::string texture;  // empty: untextured
  bool transparent = false;
  std::vector<InstanceData> instances;
};

/// The six planes of a camera's view, for quick box tests.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& viewProjection);
  bool Intersects(const Bounds& b) const;

 private:
  Vector4 m_planes[6];
};

class RenderQueue {
 public:
  /// Collects what `camera` sees among the enabled renderers; reuses the previous frame's storage.
  void Build(const Renderers& renderers, const Camera& camera);
  /// The same for a view given as matrices; with `interpolation`, moving bodies are placed
  /// between their physics poses; with `statics`, renderers marked static are merged into
  /// their cells (or leave them when they changed) and the cells in view are listed.
  void Build(const Renderers& renderers, const Matrix4x4& viewProjection, const Matrix4x4& view,
             const RenderInterpolation* interpolation, StaticBatches* statics = nullptr);
  /// The same for `renderers` alone. `skipLayer` names a layer left out (UI models), -1 none.
  void Build(const std::vector<Renderer*>& renderers, const Matrix4x4& viewProjection, const Matrix4x4& view,
             const RenderInterpolation* interpolation, StaticBatches* statics, int skipLayer);

  const std::vector<MeshBatch>& Opaque() const { return m_opaque; }
  /// Back to front: one batch per instance run, so blending composes in order.
  const std::vector<MeshBatch>& Transparent() const { return m_transparent; }
  const std::vector<const LineRenderer*>& Lines() const { return m_lines; }
  const std::vector<const ParticleSystem*>& Particles() const { return m_particles; }
  const std::vector<const WorldText*>& Texts() const { return m_texts; }
  /// The merged groups of the static cells in view, each with live pieces.
  const std::vector<const StaticBatches::Group*>& StaticGroups() const { return m_static; }
  /// Renderers drawn one by one (static ones that draw from their cells are not counted).
  int VisibleCount() const { return m_visible; }
  int CulledCount() const { return m_culled; }

 private:
  struct Key {
    const Mesh* mesh;
    std::string texture;
    // Written out: clang 14 refuses a defaulted <=> over a std::string.
    bool operator<(const Key& o) const {
      return mesh != o.mesh ? std::less<const Mesh*>()(mesh, o.mesh) : texture < o.texture;
    }
  };
  /// The opaque batch of `mesh` and `texture`, made if new.
  size_t BatchFor(const Renderer& r, const MeshPtr& mesh, const std::string& texture);

  std::vector<MeshBatch> m_opaque;
  std::vector<MeshBatch> m_transparent;
  std::map<Key, size_t> m_opaqueIndex;
  std::vector<const LineRenderer*> m_lines;
  std::vector<const ParticleSystem*> m_particles;
  std::vector<const WorldText*> m_texts;
  std::vector<const StaticBatches::Group*> m_static;
  std::vector<MeshRenderer*> m_toMerge;
  int m_visible = 0;
  int m_culled = 0;
};

}  // namespace bt
