// Draws a mesh with the renderer's material. Most props use a shared unit primitive:
//   auto* r = entity->AddBehaviour<bt::MeshRenderer>();
//   r->SetPrimitive(bt::PrimitiveType::Box);        // scale the entity for the size
//   r->SetMaterial(sharedMaterial);                 // or r->OwnMaterial().color = ...
// Renderers sharing a mesh and a texture draw together in one instanced call.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace bt {

class MeshRenderer : public Renderer {
 public:
  void SetMesh(MeshPtr mesh);
  /// The engine's shared unit primitive of that type.
  void SetPrimitive(PrimitiveType type);
  const MeshPtr& GetMesh() const { return m_mesh; }
  Bounds LocalBounds() const override { return m_bounds; }

 private:
  MeshPtr m_mesh;
  Bounds m_bounds{{0, 0, 0}, {0, 0, 0}};
};

}  // namespace bt
