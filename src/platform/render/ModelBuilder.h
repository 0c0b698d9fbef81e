// Builds compound models (a saucer, a car, a house) as child entities carrying primitives:
//   bt::ModelBuilder model(*root, bodyMaterial);
//   model.Part(bt::PrimitiveType::Disc, {0, 0.2f, 0}, {3, 1, 3});
//   model.Part(bt::PrimitiveType::Sphere, {0, 0.5f, 0}, {1.2f, 0.8f, 1.2f}, glassMaterial);
// Each part is its own MeshRenderer, so parts batch with every other use of the primitive.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Entity.h"
#include "platform/render/MeshRenderer.h"

namespace bt {

class ModelBuilder {
 public:
  ModelBuilder(Entity& root, std::shared_ptr<Material> material) : m_root(&root), m_material(std::move(material)) {}
  /// Adds a part under the root with the builder's material (or `material` if given).
  MeshRenderer* Part(PrimitiveType type, Vector3 localPosition, Vector3 localScale,
                     std::shared_ptr<Material> material = nullptr, Vector3 localEulerDegrees = {});
  /// Parts added next go under `parent` (a part returned earlier, or the root).
  void SetParent(Entity& parent) { m_root = &parent; }
  void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

 private:
  Entity* m_root;
  std::shared_ptr<Material> m_material;
  int m_count = 0;
};

}  // namespace bt
