/*
 * Gathers coloured, textured quads and triangles on the CPU and draws them in runs that share
 * texture, shading and blend. Begin sets the pass-wide GL state, SetState opens a run, the Add
 * calls queue vertices, and End draws the remainder. A change of state flushes the queue first, so
 * quads appear in the order added. The batch's program must stay in use from Begin to End, since
 * SetState and Flush don't select it again.
 */
#include "platform/render/GLQuadBatch.h"

#include "platform/render/GLApi.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace bt {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform float u_clipBelow;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  CLIP_BELOW(a_position.y - u_clipBelow);
}
)";

// Shading 1 draws a soft disc without a texture: at uv (0.75, 0.5) d is 0.5, so alpha is scaled by
// 0.5 * 0.5 = 0.25. Shading 2 takes the texture's red channel as coverage, and other values
// multiply texture and colour.
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_shading;
out vec4 o_color;
void main() {
  vec4 c;
  if (u_shading == 1) {
    float d = length(v_uv * 2.0 - 1.0);
    float a = clamp(1.0 - d, 0.0, 1.0);
    c = vec4(v_color.rgb, v_color.a * a * a);
  } else if (u_shading == 2) {
    c = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
  } else {
    c = texture(u_texture, v_uv) * v_color;
  }
  if (c.a <= 0.002) discard;
  o_color = c;
}
)";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

QuadVertex QuadVertex::Make(Vector3 p, Vector2 uv, Color c) {
  return {p, uv, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
}

GLQuadBatch::~GLQuadBatch() {
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool GLQuadBatch::Init(std::string* error) {
  const std::string vertex = std::string(GlslPrelude()) + kVertex;
  const std::string fragment = std::string(GlslPrelude()) + kFragment;
  if (!m_program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
  // glUniform calls act on the program in use, so it is selected before the sampler is tied to
  // unit 0.
  m_program.Use();
  glUniform1i(m_program.Uniform("u_texture"), 0);
  return true;
}

void GLQuadBatch::Begin(const Matrix4x4& viewProjection, bool depthTest, std::optional<float> clipBelow) {
  m_vertices.clear();
  m_program.Use();
  glUniformMatrix4fv(m_program.Uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.Data());
  // Some drivers cut by the distance even with the clip plane off: "no cut" cuts nothing.
  glUniform1f(m_program.Uniform("u_clipBelow"), clipBelow ? *clipBelow : -1e30f);
  if (clipBelow) glEnable(kGLClipDistance0);
  else glDisable(kGLClipDistance0);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // Blended quads are still hidden by nearer solid surfaces when the depth test is on, but leave
  // no depth that would hide quads drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Forces the first SetState to bind everything, as other code may have changed the texture or
  // blending since the last pass.
  m_stateValid = false;
}

void GLQuadBatch::SetState(unsigned texture, QuadShading shading, QuadBlend blend) {
  if (m_stateValid && texture == m_texture && shading == m_shading && blend == m_blend) return;
  // Must come before the members change: the queued vertices belong to the old texture, shading
  // and blend.
  Flush();
  m_stateValid = true;
  m_texture = texture;
  m_shading = shading;
  m_blend = blend;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(m_program.Uniform("u_shading"), static_cast<int>(shading));
  if (blend == QuadBlend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GLQuadBatch::AddQuad(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const QuadVertex& d) {
  // Corners go around the quad; it splits along the a-c diagonal into two triangles of equal
  // winding.
  m_vertices.insert(m_vertices.end(), {a, b, c, a, c, d});
}

void GLQuadBatch::AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c) {
  m_vertices.insert(m_vertices.end(), {a, b, c});
}

void GLQuadBatch::Flush() {
  if (m_vertices.empty()) return;
  // Uploads since SetState (a new sprite, a new text in the atlas) may have bound another
  // texture: the quads draw with their own.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  const size_t bytes = m_vertices.size() * sizeof(QuadVertex);
  // Doubling keeps reallocations rare as batches grow: from 1000 bytes, a need of 1200 gives 2000
  // and a need of 5000 gives 5000.
  if (bytes > m_capacity) m_capacity = std::max(bytes, m_capacity * 2);
  // Orphan the old storage so the driver need not wait for the previous draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
  ++m_drawCalls;
  m_uploaded += bytes;
  m_vertices.clear();
}

void GLQuadBatch::End() {
  // Draws the last run while blending and the clip plane are still set. Depth writes must then
  // return, or a later depth clear would have no effect.
  Flush();
  glDisable(kGLClipDistance0);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

}  // namespace bt
