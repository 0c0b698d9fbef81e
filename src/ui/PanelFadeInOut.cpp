/*
 * Runs an opacity change as a frame-by-frame routine; its id doubles as the flag that a fade is in
 * progress.
 */
#include "ui/PanelFadeInOut.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/PanelGroup.h"

namespace Ravelin {

void PanelFadeInOut::StartFade(bool IsFadeOut, std::function<void()> callback) {
  if (!group) group = GetEntity().GetBehaviour<bt::PanelGroup>();
  if (m_fade != bt::kNoRoutine) StopRoutine(m_fade);
  m_fade = bt::kNoRoutine;
  finish = IsFadeOut ? 0.0f : 1.0f;
  start = group ? group->Alpha() : 0.0f;
  m_fade = StartRoutine(Fade(std::move(callback)));
}

bt::Routine PanelFadeInOut::Fade(std::function<void()> callback) {
  float remaining = m_fadeTime;
  while (true) {
    if (remaining > 0.0f) {
      remaining -= GetTime().UnscaledDeltaTime();
      // Progress comes from the time left: 0.2 s left of 0.5 s gives t = 0.6, and the clamp stops
      // an overshooting last frame at 1.
      float t = m_fadeTime > 0.0f ? std::clamp(1.0f - remaining / m_fadeTime, 0.0f, 1.0f) : 1.0f;
      if (group) group->SetAlpha(start + (finish - start) * t);
    } else {
      // Cleared before the callback runs, so a fade started from inside it keeps its own id.
      m_fade = bt::kNoRoutine;
      if (callback) callback();
      co_return;
    }
    co_await bt::WaitFrame{};
  }
}

}  // namespace Ravelin
