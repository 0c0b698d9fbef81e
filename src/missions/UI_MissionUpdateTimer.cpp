/*
 * Counts down to the next mission set and asks the manager to renew it at zero. SetTarget computes
 * the end time at start and again on each OnUpdateUIAction, while Update compares it with the
 * clock, so the countdown accumulates no frame time and cannot drift.
 */
#include "missions/UI_MissionUpdateTimer.h"

#include <cmath>
#include <cstdio>

#include "core/EventManager.h"
#include "missions/MissionManager.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Text.h"

void UI_MissionUpdateTimer::OnStart() {
  SetTarget();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdateUIAction.Subscribe(this, &UI_MissionUpdateTimer::SetTarget);
    m_subscribed = true;
  }
  // Fills the label at once. It runs after the subscription so that a renewal asked for right here
  // can already reach SetTarget.
  Update();
}

void UI_MissionUpdateTimer::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &UI_MissionUpdateTimer::SetTarget);
}

void UI_MissionUpdateTimer::SetTarget() {
  MissionManager* manager = MissionManager::Instance();
  float hours = manager ? manager->_hourForUpdateMissions : 8.0f;
  bt::DateTime now = bt::Clock::Now();
  // Without a stored time the span starts now, so 8 hours put _settedDateForUpdate 28800 seconds
  // ahead.
  bt::DateTime drawn = MissionManager::StoredMissionTime().value_or(now);
  _settedDateForUpdate = drawn.AddSeconds(hours * 3600.0);
  _timeForUpdate = MissionManager::TimeForUpdate(drawn, now, hours);
  m_renewAsked = false;
}

void UI_MissionUpdateTimer::Update() {
  _timer = _timeForUpdate.SecondsSince(bt::Clock::Now());
  if (_timerText) _timerText->SetText(FormatSpan(_timer));
  if (_timer > 0.0 || m_renewAsked) return;
  // Once per target: a renewal raises a UI update, which sets the next target.
  m_renewAsked = true;
  // The flag is set before this call because SetTarget may run inside it and clear the flag for
  // the new target; setting it afterwards would block the next renewal.
  if (MissionManager* manager = MissionManager::Instance()) manager->CheckMissionsInGame();
}

// Fractions are cut off, so 3725.9 reads 01:02:05. Hours are not wrapped into days: 100 hours read
// 100:00:00.
std::string UI_MissionUpdateTimer::FormatSpan(double seconds) {
  long long total = seconds > 0.0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}
