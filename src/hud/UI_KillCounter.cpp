/*
 * Redraws the kill label each time the hub raises OnPlayerEatAction, while the behaviour is
 * enabled. The event carries no number, so ShowKills reads KillCount from the round controller,
 * which must already be updated when the event goes out.
 */
#include "hud/UI_KillCounter.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/ui/Text.h"

void UI_KillCounter::OnEnable() {
  EventManager* hub = EventManager::Instance();
  if (!hub || m_subscribed) return;
  hub->OnPlayerEatAction.Subscribe(this, &UI_KillCounter::ShowKills);
  m_subscribed = true;
}

void UI_KillCounter::OnDisable() {
  EventManager* hub = EventManager::Instance();
  if (!hub || !m_subscribed) return;
  hub->OnPlayerEatAction.Unsubscribe(this, &UI_KillCounter::ShowKills);
  m_subscribed = false;
}

void UI_KillCounter::ShowKills() {
  GameController* round = GameController::Instance();
  if (bt::Text* label = text.Get(); label && round) label->SetText(std::to_string(round->KillCount));
}
