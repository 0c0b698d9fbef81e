#include "core/EventManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

EventManager* EventManager::s_instance = nullptr;

EventManager::EventManager() { RequestTicks(bt::kTickUpdate | bt::kTickLateUpdate | bt::kTickFixedUpdate); }

void EventManager::OnCreate() {
  GetEngine().SetTargetFrameRate(60);
  if (s_instance != nullptr) {
    GetScene().Destroy(this);  // only this behaviour: the first hub keeps every subscription
    return;
  }
  s_instance = this;
}

void EventManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

// Nothing else runs in the ticks, so ticking behaviours run in their order of subscription.
void EventManager::Update() { OnUpdate.Raise(); }
void EventManager::LateUpdate() { OnLateUpdate.Raise(); }
void EventManager::FixedUpdate() { OnFixedUpdate.Raise(); }
