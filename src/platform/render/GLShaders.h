// The lit mesh shading shared by the instanced and the merged mesh programs (GL backend
// only). Light is computed per vertex (a sun, an ambient level with a little sky from above,
// glow from "_EmissionCoef") and fog by distance; the fragment step only applies the texture,
// which keeps software GL's per-pixel work small. Each program comes in two variants: plain
// colour (fog folded into the vertex colour, nothing else to interpolate) and textured.
#pragma once

#include <string>

#include "platform/render/GLApi.h"

namespace bt {

/// Declares Shade(world, normal, colour, emission, uv), which a vertex shader's main() calls
/// once it knows them.
inline constexpr const char* kLitVertexHead = R"(
uniform mat4 u_viewProjection;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform float u_ambient;
uniform vec3 u_cameraPosition;
uniform vec2 u_fogRange;
uniform vec3 u_fogColor;
uniform float u_clipBelow;  // with GL_CLIP_DISTANCE0 on, what lies lower is cut away
out vec4 v_color;
#ifdef TEXTURED
out vec2 v_uv;
out float v_fog;
#endif
void Shade(vec3 world, vec3 normal, vec4 color, float emission, vec2 uv) {
  vec3 n = normalize(normal);
  float diffuse = max(dot(n, u_toSun), 0.0);
  float sky = mix(0.8 + 0.2 * n.y, 1.0, u_ambient);  // full ambient lights every side alike
  vec3 light = vec3(u_ambient * sky) + (1.0 - u_ambient) * diffuse * u_sunColor;
  vec3 lit = color.rgb * (light + emission);
  float f = clamp((length(world - u_cameraPosition) - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
#ifdef TEXTURED
  v_color = vec4(lit, color.a);
  v_uv = uv;
  v_fog = f * f;
#else
  v_color = vec4(mix(lit, u_fogColor, f * f), color.a);
#endif
  gl_Position = u_viewProjection * vec4(world, 1.0);
  CLIP_BELOW(world.y - u_clipBelow);
}
)";

inline constexpr const char* kLitFragment = R"(
in vec4 v_color;
#ifdef TEXTURED
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_albedo;
uniform vec3 u_fogColor;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
  vec4 c = texture(u_albedo, v_uv) * v_color;
  o_color = vec4(mix(c.rgb, u_fogColor, v_fog), c.a);
#else
  o_color = v_color;
#endif
}
)";

/// The GLSL version line and the variant's switch, ahead of a shader's source.
inline std::string LitPrelude(bool textured) {
  return std::string(GlslPrelude()) + (textured ? "#define TEXTURED\n" : "");
}

}  // namespace bt
