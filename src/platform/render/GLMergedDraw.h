// Draws many copies of a small mesh as one stream of vertices already moved into the world
// (GL backend only). Software GL pays a fixed price per instance of an instanced draw, so
// small props (boxes, the parts of compound models) go this way: one call, no per-instance
// set-up on the GPU side, at the cost of transforming their few vertices on the CPU.
#pragma once

#include <string>
#include <vector>

#include "platform/render/GLProgram.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace bt {

/// The index buffer a mesh needs for merged drawing, owned with the mesh's other buffers.
struct MergedIndices {
  unsigned buffer = 0;
  size_t copies = 0;  // mesh copies the buffer indexes
  void Release();
};

class GLMergedDraw {
 public:
  /// Meshes up to this many vertices are merged; bigger ones stay instanced.
  static constexpr size_t kMaxVertices = 96;

  ~GLMergedDraw();
  bool Init(const char* fragmentSource, std::string* error);
  GLProgram& Program() { return m_program; }
  /// Draws every instance in one call with the program in use and the texture bound.
  void Draw(const Mesh& mesh, MergedIndices& indices, const std::vector<InstanceData>& instances);

 private:
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
    float emission;
  };
  void BindIndices(const Mesh& mesh, MergedIndices& indices, size_t copies);

  GLProgram m_program;
  unsigned m_vao = 0;
  unsigned m_vbo = 0;
  size_t m_capacity = 0;
  std::vector<Vertex> m_vertices;
  std::vector<uint32_t> m_indexScratch;
};

}  // namespace bt
