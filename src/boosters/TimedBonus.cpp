/*
 * Counts an effect's remaining time down on the hub's ticks, from StartCountdown until the effect
 * is disabled.
 */
#include "boosters/TimedBonus.h"

#include "core/EventManager.h"
#include "platform/core/Engine.h"

void TimedBonus::OnDisable() {
  SubscribeTick(false);
  Bonus::OnDisable();
}

void TimedBonus::AddTimeForBonus() { TimeToDestroy += BonusTime(); }

void TimedBonus::StartCountdown() {
  TimeToDestroy = BonusTime();
  SubscribeTick(true);
}

bool TimedBonus::CountDownToEnd() {
  if (TimeToDestroy > 0.0f) {
    // The tick that brings the time to 0 or below still returns false; the next one returns true,
    // and m_ended silences those after it.
    TimeToDestroy -= GetTime().DeltaTime();
    return false;
  }
  if (m_ended) return false;
  m_ended = true;
  return true;
}

void TimedBonus::SubscribeTick(bool on) {
  auto* hub = EventManager::Instance();
  if (!hub || m_subscribed == on) return;
  Bonus* self = this;
  if (on) hub->OnUpdate.Subscribe(self, &Bonus::TimeChange);
  else hub->OnUpdate.Unsubscribe(self, &Bonus::TimeChange);
  m_subscribed = on;
}
