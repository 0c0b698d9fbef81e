// Draws a mesh with the renderer's material. Most props use a shared unit primitive:
//   auto* r = entity->AddBehaviour<bt::MeshRenderer>();
//   r->SetPrimitive(bt::PrimitiveType::Box);        // scale the entity for the size
//   r->SetMaterial(sharedMaterial);                 // or r->OwnMaterial().color = ...
//   r->SetStatic(true);                             // it stands still: merged with its cell
// Renderers sharing a mesh and a texture draw together in one instanced call.
#pragma once

#include <cstdint>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace bt {

class StaticBatches;

class MeshRenderer : public Renderer {
 public:
  RendererKind Kind() const override { return RendererKind::Mesh; }
  void OnEnable() override;
  void OnDisable() override;

  void SetMesh(MeshPtr mesh);
  /// The engine's shared unit primitive of that type.
  void SetPrimitive(PrimitiveType type);
  const MeshPtr& GetMesh() const { return m_mesh; }
  Bounds LocalBounds() const override { return m_bounds; }

  /// For what stands still (buildings, ground, props): the window draws it from its ground
  /// cell's merged stream (StaticBatches) until it moves, changes its look or is switched off,
  /// and as a single renderer from then on. Nothing else changes.
  void SetStatic(bool isStatic) { m_static = isStatic; }
  bool IsStatic() const { return m_static; }
  /// True while it draws from its cell.
  bool IsMerged() const { return m_staticCell >= 0; }
  /// True once it moved or changed its look since it was merged (until it is next enabled).
  bool LeftStatic() const { return m_staticLeft; }

 private:
  friend class StaticBatches;
  struct Merged {
    uint64_t pose = 0;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    Color color;
    float emission = 0.0f;
  };
  MeshPtr m_mesh;
  Bounds m_bounds{{0, 0, 0}, {0, 0, 0}};
  bool m_static = false;
  bool m_staticLeft = false;
  int m_staticCell = -1, m_staticGroup = -1, m_staticPiece = -1;
  Merged m_merged;  // what it was when merged
};

}  // namespace bt
