#include "core/EventManager.h"

#include "core/SingleInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

EventManager* EventManager::s_instance = nullptr;

EventManager::EventManager() { RequestTicks(bt::kTickUpdate | bt::kTickLateUpdate | bt::kTickFixedUpdate); }

void EventManager::OnCreate() {
  GetEngine().SetTargetFrameRate(60);
  // A second hub goes alone: the first one keeps every subscription.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void EventManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

// Nothing else runs in the ticks, so ticking behaviours run in their order of subscription.
void EventManager::Update() { OnUpdate.Raise(); }
void EventManager::LateUpdate() { OnLateUpdate.Raise(); }
void EventManager::FixedUpdate() { OnFixedUpdate.Raise(); }
