// The vertex attributes of the two mesh programs in one table (GL backend only): the instanced
// program reads a Mesh's Vertex and one InstanceData per drawn copy, the merged program reads
// WorldVertex. Each vertex shader declares its inputs with Declare() and each program points
// them with Point(), both from these rows, so a location, a size or a name cannot differ
// between the GLSL and the C++ side.
#pragma once

#include "platform/render/GLApi.h"

#include <cstddef>
#include <initializer_list>
#include <string>

namespace bt::GLAttributes {

struct Attribute {
  GLuint location;
  const char* glslType;
  const char* name;
  GLint size;
  GLenum type;
  GLboolean normalized;
};

// A mesh's own vertex, read by both programs at the same locations.
inline constexpr Attribute kPosition{0, "vec3", "a_position", 3, GL_FLOAT, GL_FALSE};
inline constexpr Attribute kNormal{1, "vec3", "a_normal", 3, GL_FLOAT, GL_FALSE};
inline constexpr Attribute kUv{2, "vec2", "a_uv", 2, GL_FLOAT, GL_FALSE};

// The merged program's per-vertex colour (bytes, normalised) and glow.
inline constexpr Attribute kColor{3, "vec4", "a_color", 4, GL_UNSIGNED_BYTE, GL_TRUE};
inline constexpr Attribute kEmission{4, "float", "a_emission", 1, GL_FLOAT, GL_FALSE};

// The instanced program's per-copy model matrix (four columns), colour and glow.
inline constexpr Attribute kModel[4] = {{3, "vec4", "i_model0", 4, GL_FLOAT, GL_FALSE},
                                        {4, "vec4", "i_model1", 4, GL_FLOAT, GL_FALSE},
                                        {5, "vec4", "i_model2", 4, GL_FLOAT, GL_FALSE},
                                        {6, "vec4", "i_model3", 4, GL_FLOAT, GL_FALSE}};
inline constexpr Attribute kInstanceColor{7, "vec4", "i_color", 4, GL_FLOAT, GL_FALSE};
inline constexpr Attribute kInstanceEmission{8, "float", "i_emission", 1, GL_FLOAT, GL_FALSE};

/// The GLSL inputs of `attributes`, one "layout(location = N) in TYPE NAME;" line each.
inline std::string Declare(std::initializer_list<Attribute> attributes) {
  std::string out = "\n";
  for (const Attribute& a : attributes)
    out += "layout(location = " + std::to_string(a.location) + ") in " + a.glslType + " " + a.name + ";\n";
  return out;
}

/// Points `a` at `offset` bytes into each `stride`-byte record of the bound array buffer.
inline void SetPointer(const Attribute& a, GLsizei stride, size_t offset) {
  glVertexAttribPointer(a.location, a.size, a.type, a.normalized, stride, reinterpret_cast<void*>(offset));
}

/// Enables `a` in the bound vertex array, then SetPointer.
inline void Point(const Attribute& a, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(a.location);
  SetPointer(a, stride, offset);
}

/// Points the shared attributes at a Vertex-shaped record (position, normal, uv) of `stride`
/// bytes whose members lie at the given offsets.
inline void PointMeshVertex(GLsizei stride, size_t position, size_t normal, size_t uv) {
  Point(kPosition, stride, position);
  Point(kNormal, stride, normal);
  Point(kUv, stride, uv);
}

}  // namespace bt::GLAttributes
