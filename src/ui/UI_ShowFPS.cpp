#include "ui/UI_ShowFPS.h"

#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

int UI_ShowFPS::FramesPerSecond(float smoothedDeltaTime) {
  // No frame time yet (the first ticks, a paused clock) shows 0 rather than a division by zero.
  if (!(smoothedDeltaTime > 0.0f)) return 0;
  return static_cast<int>(std::ceil(1.0f / smoothedDeltaTime));
}

void UI_ShowFPS::OnCreate() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &UI_ShowFPS::SelfUpdate);
    m_subscribed = true;
  }
}

void UI_ShowFPS::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &UI_ShowFPS::SelfUpdate);
}

void UI_ShowFPS::SelfUpdate() {
  deltaTime += (GetTime().UnscaledDeltaTime() - deltaTime) * 0.01f;
  if (fpsText) fpsText->SetText(std::to_string(FramesPerSecond(deltaTime)));
}
