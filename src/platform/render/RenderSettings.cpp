#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace bt {

Color RenderSettings::LitGroundColor() const {
  // The lit shading's formula for a face looking straight up, without glow.
  const Vector3 toSun = (-SunDirection).Normalized();
  const float diffuse = std::max(toSun.y, 0.0f);
  auto lit = [&](float albedo, float sun) { return albedo * (Ambient + (1.0f - Ambient) * diffuse * sun); };
  return {lit(GroundColor.r, SunColor.r), lit(GroundColor.g, SunColor.g), lit(GroundColor.b, SunColor.b), 1.0f};
}

bool RenderSettings::GroundFillsView(const Matrix4x4& viewProjection, Vector3 eye, float fogNear) const {
  if (!GroundEnabled || eye.y <= GroundHeight) return false;
  const Matrix4x4 toWorld = viewProjection.Inverse();
  // The plane's vertices are this far apart; fog is blended between them.
  const float spacing = 2.0f * GroundExtent / static_cast<float>(kGroundCells);
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      const Vector4 far = toWorld.Multiply({x, y, 1.0f, 1.0f});
      if (far.w <= 0.0f) return false;
      const Vector3 corner{far.x / far.w, far.y / far.w, far.z / far.w};
      // The corner's ray must come down on the plane before the far plane ends it.
      if (corner.y >= GroundHeight) return false;
      const Vector3 hit = eye + (corner - eye) * ((eye.y - GroundHeight) / (eye.y - corner.y));
      if (std::fabs(hit.x - eye.x) > GroundExtent - spacing || std::fabs(hit.z - eye.z) > GroundExtent - spacing)
        return false;
      if (Vector3::Distance(eye, hit) + 1.5f * spacing >= fogNear) return false;
    }
  return true;
}

}  // namespace bt
