// Draws many copies of a small mesh as one stream of vertices already moved into the world
// (GL backend only). Software GL pays a fixed price per instance of an instanced draw and
// shades every vertex it is given, so small props (boxes, the parts of compound models) go
// this way: one call, only the faces turned to the camera, at the cost of transforming their
// few vertices on the CPU.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/render/GLProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/StaticBatches.h"

namespace bt {

class GLMergedDraw {
 public:
  /// Meshes up to this many vertices are merged; bigger ones stay instanced.
  static constexpr size_t kMaxVertices = 96;

  ~GLMergedDraw();
  bool Init(std::string* error);
  /// The plain-colour or the textured variant.
  GLProgram& Program(bool textured) { return m_programs[textured ? 1 : 0]; }
  /// Draws every instance in one call with the program in use and the texture bound. Faces
  /// turned away from `eye` are left out before they reach the GPU.
  void Draw(const Mesh& mesh, const std::vector<InstanceData>& instances, Vector3 eye);
  /// Points the bound vertex array's attributes at WorldVertex data in the bound array buffer.
  static void SetAttributes();
  /// Bytes sent to the GPU since the last call.
  size_t TakeUploadedBytes() { return std::exchange(m_uploaded, 0); }

 private:
  using Vertex = WorldVertex;

  GLProgram m_programs[2];
  unsigned m_vao = 0;
  unsigned m_vbo = 0;
  unsigned m_ibo = 0;
  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<Vector3> m_world;   // one instance's vertices moved into the world
  std::vector<int> m_remap;       // one instance's vertex -> its place in m_vertices, or -1
  size_t m_uploaded = 0;
};

}  // namespace bt
