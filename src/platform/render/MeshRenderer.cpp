#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/StaticBatches.h"

namespace bt {

void MeshRenderer::OnEnable() {
  m_staticLeft = false;  // switched on again: it may stand still where it is now
  Renderer::OnEnable();
}

void MeshRenderer::OnDisable() {
  if (IsMerged())
    if (auto* batches = GetEngine().FindService<StaticBatches>()) batches->Release(*this, false);
  Renderer::OnDisable();
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
  m_mesh = std::move(mesh);
  m_bounds = m_mesh ? m_mesh->ComputeBounds() : Bounds{};
}

void MeshRenderer::SetPrimitive(PrimitiveType type) { SetMesh(GetEngine().Service<MeshLibrary>().Primitive(type)); }

}  // namespace bt
