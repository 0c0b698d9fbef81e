/*
 * Moves each instance's vertices into the world on the CPU, drops the triangles facing away from
 * the eye and draws the rest with one indexed call. Init builds both program variants and one
 * vertex array. Draw refills the vertex and index lists for each call, keeping their memory, and
 * relies on the caller to have put a program in use and bound its texture. Uploaded bytes add up
 * until they are taken.
 */
#include "platform/render/GLMergedDraw.h"

#include "platform/render/GLApi.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/GLAttributes.h"
#include "platform/render/GLShaders.h"

namespace bt {

namespace {

// Only the inputs and main() are made here; Shade() has to come from the text Init puts in front.
std::string VertexShader() {
  using namespace GLAttributes;
  return Declare({kPosition, kNormal, kUv, kColor, kEmission}) +
         "void main() { Shade(a_position, a_normal, a_color, a_emission, a_uv); }\n";
}

// Clamps first because casting an out-of-range float to a byte is undefined; adding 0.5 rounds to
// nearest, so 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

GLMergedDraw::~GLMergedDraw() {
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ibo) glDeleteBuffers(1, &m_ibo);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void GLMergedDraw::SetAttributes() {
  const GLsizei stride = sizeof(Vertex);
  GLAttributes::PointMeshVertex(stride, offsetof(Vertex, position), offsetof(Vertex, normal), offsetof(Vertex, uv));
  GLAttributes::Point(GLAttributes::kColor, stride, offsetof(Vertex, color));
  GLAttributes::Point(GLAttributes::kEmission, stride, offsetof(Vertex, emission));
}

bool GLMergedDraw::Init(std::string* error) {
  for (bool textured : {false, true}) {
    const std::string vertex = LitPrelude(textured) + kLitVertexHead + VertexShader();
    const std::string fragment = LitPrelude(textured) + kLitFragment;
    if (!Program(textured).Build(vertex.c_str(), fragment.c_str(), error)) return false;
  }
  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glGenBuffers(1, &m_ibo);
  glBindVertexArray(m_vao);
  // The vertex array remembers its index buffer, so Draw need not bind it again. The array buffer
  // must be bound before SetAttributes, as the pointers capture it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  SetAttributes();
  glBindVertexArray(0);
  return true;
}

void GLMergedDraw::Draw(const Mesh& mesh, const std::vector<InstanceData>& instances, Vector3 eye) {
  if (instances.empty() || mesh.vertices.empty()) return;
  const size_t n = mesh.vertices.size();
  m_vertices.clear();
  m_indices.clear();
  m_world.resize(n);
  m_remap.resize(n);
  for (const InstanceData& inst : instances) {
    const float* m = inst.model;
    for (size_t i = 0; i < n; ++i) {
      const Vector3 p = mesh.vertices[i].position;
      m_world[i] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                    m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
      // Indices are per instance: a vertex already emitted for one copy can't serve the next,
      // whose position and colour differ.
      m_remap[i] = -1;
    }
    // Normals go through the inverse transpose: for rotation and scale, each column over its
    // squared length.
    float nm[9];
    for (int c = 0; c < 3; ++c) {
      float len2 = m[c * 4] * m[c * 4] + m[c * 4 + 1] * m[c * 4 + 1] + m[c * 4 + 2] * m[c * 4 + 2];
      // A scale of 2 gives a column of squared length 4, so its entry becomes 2 / 4 = 0.5. A
      // column flattened to nothing yields zeros instead of a division by zero.
      float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;
      nm[c * 3] = m[c * 4] * inv, nm[c * 3 + 1] = m[c * 4 + 1] * inv, nm[c * 3 + 2] = m[c * 4 + 2] * inv;
    }
    const uint8_t color[4] = {Byte(inst.color[0]), Byte(inst.color[1]), Byte(inst.color[2]), Byte(inst.color[3])};
    // A mirroring scale turns the winding over; the facing test must turn with it.
    const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                      m[8] * (m[1] * m[6] - m[5] * m[2]);
    // With a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1): an eye at z = 5
    // gives 5 and keeps the triangle, one at z = -5 drops it. Edge-on triangles give 0 and go too.
    const float facing = det < 0 ? -1.0f : 1.0f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const uint32_t ia = mesh.indices[t], ib = mesh.indices[t + 1], ic = mesh.indices[t + 2];
      const Vector3 a = m_world[ia];
      // Clockwise seen from outside: the face's cross product points away from its front.
      if (facing * Vector3::Dot(Vector3::Cross(m_world[ib] - a, m_world[ic] - a), eye - a) <= 0.0f) continue;
      for (uint32_t i : {ia, ib, ic}) {
        // Vertices are written on first use by a kept triangle, so hidden ones are not uploaded
        // and shared ones go once per instance.
        if (m_remap[i] < 0) {
          m_remap[i] = static_cast<int>(m_vertices.size());
          const bt::Vertex& v = mesh.vertices[i];
          Vertex out;
          out.position[0] = m_world[i].x, out.position[1] = m_world[i].y, out.position[2] = m_world[i].z;
          const float x = v.normal.x, y = v.normal.y, z = v.normal.z;
          out.normal[0] = nm[0] * x + nm[3] * y + nm[6] * z;
          out.normal[1] = nm[1] * x + nm[4] * y + nm[7] * z;
          out.normal[2] = nm[2] * x + nm[5] * y + nm[8] * z;
          out.uv[0] = v.uv.x, out.uv[1] = v.uv.y;
          std::copy_n(color, 4, out.color);
          out.emission = inst.emission;
          m_vertices.push_back(out);
        }
        m_indices.push_back(static_cast<uint32_t>(m_remap[i]));
      }
    }
  }
  // Every triangle may have faced away, which leaves nothing to upload.
  if (m_indices.empty()) return;
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  // Fresh storage with the data in one step: the previous frame may still be reading the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(uint32_t)),
               m_indices.data(), GL_STREAM_DRAW);
  m_uploaded += m_vertices.size() * sizeof(Vertex) + m_indices.size() * sizeof(uint32_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

}  // namespace bt
