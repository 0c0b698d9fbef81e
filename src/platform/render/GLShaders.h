// The lit mesh shading shared by the instanced and the merged mesh programs (GL backend
// only). Light is computed per vertex (a sun, an ambient level with a little sky from above,
// glow from "_EmissionCoef") and fog by distance; the fragment step only applies the texture
// and the fog, which keeps software GL's per-pixel work small.
#pragma once

namespace bt {

/// Starts a vertex shader: declares Shade(world, normal, colour, emission, uv), which the
/// shader's main() calls once it knows them.
inline constexpr const char* kLitVertexHead = R"(#version 330 core
uniform mat4 u_viewProjection;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform float u_ambient;
uniform vec3 u_cameraPosition;
uniform vec2 u_fogRange;
out vec4 v_color;
out vec2 v_uv;
out float v_fog;
void Shade(vec3 world, vec3 normal, vec4 color, float emission, vec2 uv) {
  vec3 n = normalize(normal);
  float diffuse = max(dot(n, u_toSun), 0.0);
  float sky = mix(0.8 + 0.2 * n.y, 1.0, u_ambient);  // full ambient lights every side alike
  vec3 light = vec3(u_ambient * sky) + (1.0 - u_ambient) * diffuse * u_sunColor;
  v_color = vec4(color.rgb * (light + emission), color.a);
  v_uv = uv;
  float f = clamp((length(world - u_cameraPosition) - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);
  v_fog = f * f;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
in float v_fog;
uniform sampler2D u_albedo;
uniform bool u_textured;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
  // Most props are plain colour: skip the texture fetch, the dearest step in software GL.
  vec4 c = u_textured ? texture(u_albedo, v_uv) * v_color : v_color;
  o_color = vec4(mix(c.rgb, u_fogColor, v_fog), c.a);
}
)";

}  // namespace bt
