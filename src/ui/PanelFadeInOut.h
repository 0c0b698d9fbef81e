// Fades a panel group in or out over `m_fadeTime` seconds of real time, from its current
// opacity, then calls back. A new fade stops the running one (whose callback is then never
// called).
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class PanelGroup;
}

namespace Ravelin {

class PanelFadeInOut : public bt::Behaviour {
 public:
  /// [s, limit: >= 0; 0 calls back on the first tick without changing the opacity]
  float m_fadeTime = 0.5f;
  bt::Ref<bt::PanelGroup> group;

  void StartFade(bool IsFadeOut, std::function<void()> callback);
  bool Fading() const { return m_fade != bt::kNoRoutine; }

 private:
  bt::Routine Fade(std::function<void()> callback);

  bt::RoutineId m_fade = bt::kNoRoutine;
  float start = 0.0f;
  float finish = 0.0f;
};

}  // namespace Ravelin
