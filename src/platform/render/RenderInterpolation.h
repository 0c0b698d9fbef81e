// Drawing between physics poses. Bodies move in physics steps (every 0.02 s of scaled time)
// while a window draws at its own rate: at 60 Hz one frame in six has no step, and a body drawn
// at its exact pose would stand still for it. For every rigid body's entity this keeps the poses
// of the last two physics steps and gives the renderer the correction that carries the exact
// pose onto their blend, by how far the frame is into the next step. It never writes a pose:
// the simulation is the same with and without a window.
//
//   auto& lerp = engine.Service<bt::RenderInterpolation>();
//   lerp.SetEnabled(true);                                   // window runs
//   Matrix4x4 model = lerp.DrawCorrection(entity) * entity.LocalToWorld();
//
// What frame logic moves (a teleport, a body steered in a frame tick) is drawn where it is: a
// position or rotation found changed between two frames' physics steps restarts its blend there.
// Rigidbody tracks and untracks its entity itself; the game does nothing for it.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace bt {

class RenderInterpolation : public EngineService {
 public:
  explicit RenderInterpolation(Engine& engine) : EngineService(engine) {}
  /// After the physics world has moved the bodies in its step.
  int Order() const override { return 1000; }

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool Enabled() const { return m_enabled; }
  /// Follows an entity that moves in physics steps; tracking twice is harmless.
  void Track(Entity* entity);
  void Untrack(Entity* entity);

  void OnBeforeFixedSteps() override;
  void OnPhysicsStep(float dt) override;
  void OnAfterFixedSteps(float alpha) override;

  /// The world-space correction for drawing `entity` this frame: that of the nearest tracked
  /// entity at or above it, identity when none moved in the last step or when disabled.
  const Matrix4x4& DrawCorrection(const Entity& entity) const;
  /// The correction's move of the point `p` [world units]; for cameras following a body.
  Vector3 DrawOffset(const Entity& entity, Vector3 p) const { return DrawCorrection(entity).MultiplyPoint3x4(p) - p; }

 private:
  struct Tracked {
    Ref<Entity> entity;
    Vector3 previousPosition, currentPosition;
    Quaternion previousRotation, currentRotation;
    Matrix4x4 correction = Matrix4x4::Identity();
    bool blending = false;
  };
  void Record(Tracked& t);
  std::vector<Tracked> m_tracked;
  float m_alpha = 1.0f;
  bool m_enabled = false;
};

}  // namespace bt
