// The engine's shared meshes: one copy of each unit primitive for every renderer that uses
// it, so that thousands of props share a handful of meshes (and GL buffers).
//   MeshPtr box = engine.Service<bt::MeshLibrary>().Primitive(bt::PrimitiveType::Box);
#pragma once

#include <map>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"

namespace bt {

class MeshLibrary : public EngineService {
 public:
  explicit MeshLibrary(Engine& engine) : EngineService(engine) {}
  const MeshPtr& Primitive(PrimitiveType type);

 private:
  std::map<PrimitiveType, MeshPtr> m_primitives;
};

}  // namespace bt
