// The frame-rate display: a smoothed frame time (each tick moves it 1 % of the way to the new
// frame time) shown as whole frames per second, rounded up. It starts far above the real rate
// and settles over a few hundred frames.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class UI_ShowFPS : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> fpsText;
  /// Smoothed frame time [s].
  float deltaTime = 0.0f;

  void OnCreate() override;
  void OnDestroy() override;
  void SelfUpdate();
  /// The whole frames per second shown for a smoothed frame time; 0 before any time has passed.
  static int FramesPerSecond(float smoothedDeltaTime);

 private:
  bool m_subscribed = false;
};
