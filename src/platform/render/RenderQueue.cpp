/*
 * Turns the list of renderers into one camera's draw lists. One pass skips what is hidden, sends
 * static meshes to their merged cells, culls the rest by frustum and sorts it by kind; opaque
 * meshes join batches at once, while transparent ones wait to be ordered by depth. Pending static
 * merges are done after that pass and before the cells are listed. Opaque batches live on from
 * frame to frame, emptied first and dropped at the end if nothing joined them.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Entity.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderInterpolation.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIModelView.h"

namespace bt {

// A point is inside when -w <= x, y, z <= w in clip space, so each plane is the w row plus or
// minus another row; x + w >= 0, for example, is r3 + r0. The planes are left unnormalised, since
// the box test needs just the sign.
Frustum::Frustum(const Matrix4x4& vp) {
  // Rows of the view-projection matrix combine into the planes (Gribb and Hartmann).
  auto row = [&](int r) { return Vector4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) { return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w}; };
  m_planes[0] = add(r3, r0, 1.0f);
  m_planes[1] = add(r3, r0, -1.0f);
  m_planes[2] = add(r3, r1, 1.0f);
  m_planes[3] = add(r3, r1, -1.0f);
  m_planes[4] = add(r3, r2, 1.0f);
  m_planes[5] = add(r3, r2, -1.0f);
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Vector4& p : m_planes) {
    // The box's half-size along the plane's normal. For the plane x + 5 >= 0, a box centred at x =
    // -6 with extent 2 has distance -1 and reach 2; the sum of 1 keeps it, as it still pokes
    // through. A box near a frustum corner can pass while out of view, which costs a draw but
    // loses nothing.
    float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    float dist = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    if (dist + reach < 0.0f) return false;
  }
  return true;
}

namespace {

InstanceData InstanceOf(const Entity& e, const Material& m, const RenderInterpolation* interpolation) {
  // Zeroed first, so the padding sent along with the instance holds no stray values.
  InstanceData d{};
  if (interpolation) {
    const Matrix4x4 model = interpolation->DrawCorrection(e) * e.LocalToWorld();
    std::memcpy(d.model, model.Data(), sizeof(d.model));
  } else {
    std::memcpy(d.model, e.LocalToWorld().Data(), sizeof(d.model));
  }
  d.color[0] = m.color.r, d.color[1] = m.color.g, d.color[2] = m.color.b, d.color[3] = m.color.a;
  d.emission = m.emission;
  return d;
}

}  // namespace

size_t RenderQueue::BatchFor(const Renderer& r, const MeshPtr& mesh, const std::string& texture) {
  // Most renderers join the batch they joined the frame before: check that one first.
  const size_t hint = r.m_batchHint;
  // The hint may be stale, because dropping batches shifts the indices; hence the check of range,
  // mesh and texture before it is used.
  if (hint < m_opaque.size() && m_opaque[hint].mesh == mesh && m_opaque[hint].texture == texture) return hint;
  // The key holds a raw mesh pointer, which stays valid because the batch it leads to holds the
  // shared pointer.
  Key key{mesh.get(), texture};
  auto it = m_opaqueIndex.find(key);
  if (it == m_opaqueIndex.end()) {
    it = m_opaqueIndex.emplace(key, m_opaque.size()).first;
    m_opaque.push_back({mesh, texture, false, {}});
  }
  r.m_batchHint = it->second;
  return it->second;
}

// Without static cells, renderers marked static go through the ordinary path and are drawn one by
// one.
void RenderQueue::Build(const Renderers& renderers, const Camera& camera) {
  Build(renderers, camera.ViewProjection(), camera.ViewMatrix(), nullptr);
}

void RenderQueue::Build(const Renderers& renderers, const Matrix4x4& viewProjection, const Matrix4x4& view,
                        const RenderInterpolation* interpolation, StaticBatches* statics) {
  // Models shown in the UI are drawn there, in their widget's place.
  Build(renderers.All(), viewProjection, view, interpolation, statics, UIModelView::kModelLayer);
}

void RenderQueue::Build(const std::vector<Renderer*>& renderers, const Matrix4x4& viewProjection,
                        const Matrix4x4& view, const RenderInterpolation* interpolation, StaticBatches* statics,
                        int skipLayer) {
  // Clears the instances but keeps the batches and their capacity, so a steady scene allocates
  // little and last frame's hints still match.
  for (MeshBatch& b : m_opaque) b.instances.clear();
  m_transparent.clear();
  m_lines.clear();
  m_particles.clear();
  m_texts.clear();
  m_static.clear();
  m_visible = m_culled = 0;

  const Frustum frustum(viewProjection);
  struct Sorted {
    float depth;
    const MeshRenderer* renderer;
  };
  std::vector<Sorted> transparent;

  for (Renderer* r : renderers) {
    // Destroyed this frame: gone from the picture at once, though freed only at its end.
    const bool shown = r->IsAlive() && r->IsActiveAndEnabled() && r->GetEntity().Layer() != skipLayer;
    const RendererKind kind = r->Kind();
    if (kind == RendererKind::Mesh && statics) {
      auto* mr = static_cast<MeshRenderer*>(r);
      if (!shown) {
        // A hidden renderer has to leave its cell here, or the merged stream would go on drawing
        // it.
        if (mr->IsMerged()) statics->Release(*mr, true);
      } else if (mr->IsStatic()) {
        // Skipped ahead of the frustum test, so it counts as neither visible nor culled; its cell
        // is tested as a whole below.
        if (statics->Current(*mr)) continue;  // drawn with its cell
        // Its merged copy is out of date, so it leaves the cell and falls through to be drawn
        // singly in this same frame.
        if (mr->IsMerged()) statics->Release(*mr, true);
        else if (!mr->LeftStatic() && StaticBatches::CanMerge(*mr)) {
          // Queued rather than merged at once so the newcomers can be sorted first; they still
          // appear this frame, through their cell.
          m_toMerge.push_back(mr);
          continue;
        }
      }
    }
    if (!shown) continue;
    if (!frustum.Intersects(r->WorldBounds())) {
      ++m_culled;
      continue;
    }
    ++m_visible;
    switch (kind) {
      case RendererKind::Mesh: {
        const auto* mr = static_cast<const MeshRenderer*>(r);
        const MeshPtr& mesh = mr->GetMesh();
        const Material* mat = mr->GetMaterial().get();
        if (!mesh || !mat) break;
        if (mat->transparent) {
          // Depth is taken at the entity's position, not per triangle, so large overlapping
          // transparent meshes are ordered by that one point.
          transparent.push_back({view.MultiplyPoint3x4(r->GetEntity().Position()).z, mr});
          break;
        }
        m_opaque[BatchFor(*r, mesh, mat->albedo)].instances.push_back(InstanceOf(r->GetEntity(), *mat, interpolation));
        break;
      }
      case RendererKind::Line:
        m_lines.push_back(static_cast<const LineRenderer*>(r));
        break;
      case RendererKind::Particles:
        if (const auto* ps = static_cast<const ParticleSystem*>(r); ps->ParticleCount() > 0) m_particles.push_back(ps);
        break;
      case RendererKind::Text:
        if (const auto* wt = static_cast<const WorldText*>(r); !wt->Text().empty()) m_texts.push_back(wt);
        break;
      case RendererKind::Other:
        break;
    }
  }
  if (statics) {
    // Merged top down: within a cell, what stands higher draws first and hides the layers of
    // ground below it from the pixel work (software GL shades only what passes the depth test).
    std::sort(m_toMerge.begin(), m_toMerge.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
      return a->WorldBounds().Max().y > b->WorldBounds().Max().y;
    });
    for (MeshRenderer* mr : m_toMerge) statics->Merge(*mr);
    m_toMerge.clear();
  }
  if (statics) {
    // The inverse view matrix carries the view-space origin back to the camera's world position,
    // needed for the ground test.
    const Vector3 eye = view.Inverse().MultiplyPoint3x4(Vector3::Zero());
    for (const auto& cell : statics->Cells()) {
      if (cell->live == 0 || !frustum.Intersects(cell->bounds)) continue;
      for (const StaticBatches::Group& g : cell->groups)
        if (!g.Ranges().empty() && !statics->HiddenByGround(*cell, g, eye)) m_static.push_back(&g);
    }
  }

  // Drop batches nobody used this frame, so the queue keeps no unused mesh alive; the index is
  // made again once, however many went.
  if (std::erase_if(m_opaque, [](const MeshBatch& b) { return b.instances.empty(); }) > 0) {
    // Erasing moves later batches down: if batch 0 of 3 goes, old 1 and 2 become 0 and 1. The
    // rebuild also removes keys whose mesh may now be freed.
    m_opaqueIndex.clear();
    for (size_t j = 0; j < m_opaque.size(); ++j) m_opaqueIndex[{m_opaque[j].mesh.get(), m_opaque[j].texture}] = j;
  }

  // Larger view-space z draws first. The stable sort keeps list order at equal depths, so ties do
  // not swap from frame to frame while that order holds.
  std::stable_sort(transparent.begin(), transparent.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  // Order comes before batching: meshes A, B, A in depth order make three batches, as joining both
  // As would blend one of them out of turn.
  for (const Sorted& s : transparent) {
    const Material& mat = *s.renderer->GetMaterial();
    const MeshPtr& mesh = s.renderer->GetMesh();
    // Neighbours in depth order with the same mesh and texture still share a draw call.
    if (m_transparent.empty() || m_transparent.back().mesh != mesh || m_transparent.back().texture != mat.albedo)
      m_transparent.push_back({mesh, mat.albedo, true, {}});
    m_transparent.back().instances.push_back(InstanceOf(s.renderer->GetEntity(), mat, interpolation));
  }
}

}  // namespace bt
