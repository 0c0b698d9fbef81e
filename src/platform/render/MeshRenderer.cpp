#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshLibrary.h"

namespace bt {

void MeshRenderer::SetMesh(MeshPtr mesh) {
  m_mesh = std::move(mesh);
  m_bounds = m_mesh ? m_mesh->ComputeBounds() : Bounds{};
}

void MeshRenderer::SetPrimitive(PrimitiveType type) { SetMesh(GetEngine().Service<MeshLibrary>().Primitive(type)); }

}  // namespace bt
