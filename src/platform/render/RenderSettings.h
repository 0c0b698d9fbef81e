// The scene's lighting and ground: one directional light (the sun), an ambient level, and a
// ground plane drawn under everything. Game code tunes it once per scene:
//   auto& rs = engine.Service<bt::RenderSettings>();
//   rs.SunDirection = {0.3f, -1, 0.5f}; rs.GroundColor = Color::Hex(0x6a9c4f);
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace bt {

class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine& engine) : EngineService(engine) {}

  /// Direction the sunlight travels (need not be unit length).
  Vector3 SunDirection{0.35f, -1.0f, 0.45f};
  Color SunColor{1.0f, 0.97f, 0.9f, 1.0f};
  /// Light reaching faces turned away from the sun [limit: 0..1].
  float Ambient = 0.45f;
  bool GroundEnabled = true;
  Color GroundColor = Color::Hex(0x7fa860);
  /// Height of the ground plane [units: world units].
  float GroundHeight = 0.0f;
  /// Half the side of the square ground around the camera [units: world units].
  float GroundExtent = 600.0f;
  /// The ground plane's cells along a side (its lighting and fog are computed at their corners).
  static constexpr int kGroundCells = 32;

  /// The colour the lit shading gives the ground where no fog reaches it.
  Color LitGroundColor() const;
  /// True when the ground plane is all a camera at `eye` sees behind the scene, and no fog
  /// (from `fogNear` on [world units]) tints it: the whole view looks down on the plane, within
  /// its square. Such a frame can clear to LitGroundColor() instead of drawing the plane.
  bool GroundFillsView(const Matrix4x4& viewProjection, Vector3 eye, float fogNear) const;
};

}  // namespace bt
