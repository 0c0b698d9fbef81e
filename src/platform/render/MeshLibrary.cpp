/*
 * Builds a primitive's mesh on its first request; std::map keeps returned references valid as it
 * grows.
 */
#include "platform/render/MeshLibrary.h"

namespace bt {

const MeshPtr& MeshLibrary::Primitive(PrimitiveType type) {
  MeshPtr& slot = m_primitives[type];
  if (!slot) slot = std::make_shared<const Mesh>(Mesh::Primitive(type));
  return slot;
}

}  // namespace bt
