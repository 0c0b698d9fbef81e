// Smooth drawing of entities that move in physics ticks. Physics steps every 0.02 s while a
// window draws at its own rate (60 Hz: one frame in six has no step), so an entity moved only in
// physics ticks would stand still for that frame and judder. For each tracked entity this keeps
// the poses of the last two physics steps; during the frame the entity shows the blend between
// them by how far the frame is into the next step, and before the next physics tick it is put
// back on its physics pose, so game logic in physics ticks always works on exact poses.
// Off unless enabled (the window turns it on); headless runs keep exact poses throughout.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace bt {

class TransformInterpolation : public EngineService {
 public:
  explicit TransformInterpolation(Engine& engine) : EngineService(engine) {}

  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool Enabled() const { return m_enabled; }
  /// Tracks a root entity (its world position and rotation); tracking twice is harmless.
  void Track(Entity* entity);
  void Untrack(Entity* entity);

  void OnBeforeFixedSteps() override;
  void OnPhysicsStep(float dt) override;
  void OnAfterFixedSteps(float alpha) override;
  /// Runs last among the services' physics steps, after the physics world moved bodies.
  int Order() const override { return 1000; }

 private:
  struct Tracked {
    Ref<Entity> entity;
    Vector3 previousPosition, currentPosition;
    Quaternion previousRotation, currentRotation;
    uint64_t shownVersion = 0;  // pose version right after the blend was shown
    bool showing = false;
  };
  void Record(Tracked& t);
  std::vector<Tracked> m_tracked;
  bool m_enabled = false;
};

}  // namespace bt
