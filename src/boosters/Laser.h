// One laser shot: a beam from the firing saucer down to the building it hit, with a hit
// effect left at the building. The beam is as wide as its template times the firing saucer's
// size and lives `_timeToDestroy` seconds.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class LineRenderer;
}

class Laser : public bt::Behaviour {
 public:
  bt::Ref<bt::Entity> Effect;
  bt::Ref<bt::LineRenderer> lr;
  /// The building's position, set by the shooter.
  bt::Vector3 Target;

  void OnStart() override;
  void OnDisable() override;
  /// Keeps the beam between the saucer and the ground under the target, every frame tick.
  void SelfUpdate();

  /// The beam template: a red line with a spark effect at its end.
  static bt::Template Template();
  static constexpr const char* kTemplateName = "laser_beam";

 private:
  float _timeToDestroy = 0.3f;
  bool m_subscribed = false;
};
