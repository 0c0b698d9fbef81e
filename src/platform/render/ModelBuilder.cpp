/*
 * Creates one child entity per part under the current root, places it in the root's local space
 * and gives it a shared primitive mesh and a material.
 */
#include "platform/render/ModelBuilder.h"

#include "platform/core/Scene.h"

namespace bt {

namespace {
const char* PartName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Cone: return "Cone";
    case PrimitiveType::Disc: return "Disc";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Quad: return "Quad";
  }
  return "Part";
}
}  // namespace

MeshRenderer* ModelBuilder::Part(PrimitiveType type, Vector3 localPosition, Vector3 localScale,
                                 std::shared_ptr<Material> material, Vector3 localEulerDegrees) {
  // The counter runs on across types and parents, so a box followed by a sphere gives Box0 and
  // Sphere1.
  Entity* part = m_root->GetScene().CreateEntity(std::string(PartName(type)) + std::to_string(m_count++), m_root);
  part->SetLocalPosition(localPosition);
  part->SetLocalEulerAngles(localEulerDegrees);
  part->SetLocalScale(localScale);
  // Copied once, when the part is made: a later layer change on the root is not carried over here.
  part->SetLayer(m_root->Layer());
  auto* renderer = part->AddBehaviour<MeshRenderer>();
  renderer->SetPrimitive(type);
  renderer->SetMaterial(material ? std::move(material) : m_material);
  return renderer;
}

}  // namespace bt
