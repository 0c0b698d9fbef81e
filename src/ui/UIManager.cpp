/*
 * Maps each requested state to a literal trigger name, stores it in `trigger` and passes it to the
 * animator that OnStart found on the same entity. OnCreate claims the single instance, and OnStart
 * and OnDestroy return early in an object that does not hold it, so a duplicate neither subscribes
 * nor clears the holder's pointer.
 */
#include "ui/UIManager.h"

#include "core/EventManager.h"
#include "core/SingleInstance.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

const char* UIManager::TriggerFor(GameUIState state) {
  switch (state) {
    case GameUIState::menu: return "Menu";
    case GameUIState::shop: return "Shop";
    case GameUIState::settings: return "Settings";
    case GameUIState::game: return "Play";
    case GameUIState::endgame: return "EndGame";
    case GameUIState::chestroom: return "ChestRoom";
    case GameUIState::back: return "Back";
    case GameUIState::next: return "Next";
    case GameUIState::fade: return "Fade";
  }
  return nullptr;
}

void UIManager::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
}

void UIManager::OnStart() {
  if (s_instance != this) return;
  _animator = GetEntity().GetBehaviour<bt::Animator>();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &UIManager::SetAnimation);
    m_subscribed = true;
  }
}

void UIManager::OnDestroy() {
  if (s_instance != this) return;
  // The flag tells that OnStart found a hub; the hub is looked up again because it can be gone by
  // now.
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Unsubscribe(this, &UIManager::SetAnimation);
  s_instance = nullptr;
}

void UIManager::SetAnimation(GameUIState state) {
  const char* name = TriggerFor(state);
  if (!name) {
    // Repeating the previous trigger would replay a screen nobody asked for.
    bt::Log::Warning("UIManager: {} is no screen request; ignored", static_cast<int>(state));
    return;
  }
  // Set before the raise below, so `trigger` already reads "Play" when OnGameStartedAction goes
  // out.
  trigger = name;
  if (state == GameUIState::game)
    if (EventManager* hub = EventManager::Instance()) hub->OnGameStartedAction.Raise();
  if (trigger.size() >= 2 && _animator) _animator->SetTrigger(trigger);
}
