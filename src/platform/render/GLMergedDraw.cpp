#include "platform/render/GLMergedDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace bt {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_emission;
uniform mat4 u_viewProjection;
out vec3 v_normal;
out vec2 v_uv;
flat out vec4 v_color;
flat out float v_emission;
out vec3 v_world;
void main() {
  v_normal = a_normal;
  v_uv = a_uv;
  v_color = a_color;
  v_emission = a_emission;
  v_world = a_position;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void MergedIndices::Release() {
  if (buffer) glDeleteBuffers(1, &buffer);
  buffer = 0;
  copies = 0;
}

GLMergedDraw::~GLMergedDraw() {
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool GLMergedDraw::Init(const char* fragmentSource, std::string* error) {
  if (!m_program.Build(kVertex, fragmentSource, error)) return false;
  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, emission)));
  glBindVertexArray(0);
  return true;
}

void GLMergedDraw::BindIndices(const Mesh& mesh, MergedIndices& idx, size_t instances) {
  // The index pattern depends only on the mesh and the number of copies: grow it, reuse it.
  if (!idx.buffer) glGenBuffers(1, &idx.buffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, idx.buffer);
  if (instances > idx.copies) {
    size_t copies = std::max(instances, idx.copies * 2);
    const uint32_t stride = static_cast<uint32_t>(mesh.vertices.size());
    m_indexScratch.resize(copies * mesh.indices.size());
    for (size_t c = 0, k = 0; c < copies; ++c)
      for (uint32_t i : mesh.indices) m_indexScratch[k++] = static_cast<uint32_t>(c) * stride + i;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indexScratch.size() * sizeof(uint32_t)),
                 m_indexScratch.data(), GL_STATIC_DRAW);
    idx.copies = copies;
  }
}

void GLMergedDraw::Draw(const Mesh& mesh, MergedIndices& indices, const std::vector<InstanceData>& instances) {
  if (instances.empty() || mesh.vertices.empty()) return;
  const size_t n = mesh.vertices.size();
  m_vertices.resize(instances.size() * n);
  Vertex* out = m_vertices.data();
  for (const InstanceData& inst : instances) {
    const float* m = inst.model;
    // Normals go through the inverse transpose: for rotation and scale, each column over its
    // squared length.
    float nm[9];
    for (int c = 0; c < 3; ++c) {
      float len2 = m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2];
      float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
      nm[c * 3] = m[c * 4] * inv, nm[c * 3 + 1] = m[c * 4 + 1] * inv, nm[c * 3 + 2] = m[c * 4 + 2] * inv;
    }
    const uint8_t color[4] = {Byte(inst.color[0]), Byte(inst.color[1]), Byte(inst.color[2]), Byte(inst.color[3])};
    for (const bt::Vertex& v : mesh.vertices) {
      const float x = v.position.x, y = v.position.y, z = v.position.z;
      out->position[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
      out->position[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
      out->position[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
      const float a = v.normal.x, b = v.normal.y, c = v.normal.z;
      out->normal[0] = nm[0] * a + nm[3] * b + nm[6] * c;
      out->normal[1] = nm[1] * a + nm[4] * b + nm[7] * c;
      out->normal[2] = nm[2] * a + nm[5] * b + nm[8] * c;
      out->uv[0] = v.uv.x, out->uv[1] = v.uv.y;
      std::copy_n(color, 4, out->color);
      out->emission = inst.emission;
      ++out;
    }
  }
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  const size_t bytes = m_vertices.size() * sizeof(Vertex);
  if (bytes > m_capacity) m_capacity = std::max(bytes, m_capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
  BindIndices(mesh, indices, instances.size());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(instances.size() * mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace bt
