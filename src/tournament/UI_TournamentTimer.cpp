/*
 * Keeps the time of the next series reset in the prefs and shows how long is left. OnStart loads
 * that time, after resetting an overdue series if this clock may do so; Update then counts down
 * and handles the moment it runs out. Clocks share the stored time: one with m_ResetsSeries writes
 * it, one without only rereads it.
 */
#include "tournament/UI_TournamentTimer.h"

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/TournamentUIValuesDatabase.h"
#include "missions/UI_MissionUpdateTimer.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

using Ravelin::CustomPrefs;

namespace {

std::optional<bt::DateTime> StoredResetTime() {
  std::string text = CustomPrefs::GetString(UI_TournamentTimer::kTournamentsTime, "");
  return text.empty() ? std::nullopt : bt::Culture::ParseAny(text);
}

}  // namespace

void UI_TournamentTimer::OnStart() {
  if (!_tournamentsValue)
    if (GameManager* manager = GameManager::Instance()) _tournamentsValue = manager->TournamentUIValuesDatabase.get();
  // Needs _tournamentsValue for the reset hours, and comes before the stored time is read so that
  // a newly set one is picked up.
  if (m_ResetsSeries) CheckTournamentTime();
  _timeToReset = StoredResetTime().value_or(bt::Clock::Now());
  CheckTimer();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdateUIAction.Subscribe(this, &UI_TournamentTimer::CheckTimer);
    m_subscribed = true;
  }
}

void UI_TournamentTimer::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &UI_TournamentTimer::CheckTimer);
}

void UI_TournamentTimer::CheckTournamentTime() {
  bt::DateTime now = bt::Clock::Now();
  std::optional<bt::DateTime> stored = StoredResetTime();
  // NextResetTime gives at most 24 hours ahead for ascending hours, so a stored time 30 hours away
  // is replaced. The series keeps its progress in this case.
  if (stored && stored->SecondsSince(now) > 24 * 3600.0) {
    bt::Log::Info("UI_TournamentTimer: the next reset lies more than a day ahead; it is set again");
    SetTournamentTime();
    return;
  }
  if (stored && *stored >= now) return;
  if (_timer) _timer->GetEntity().SetActive(false);
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->ResetTournament();
  SetTournamentTime();
}

void UI_TournamentTimer::SetTournamentTime() {
  static const std::vector<int> kNone;
  _timeToReset = NextResetTime(bt::Clock::Now(), _tournamentsValue ? _tournamentsValue->UpdateTournamentTimes : kNone);
  CustomPrefs::SetString(kTournamentsTime, bt::Culture::Current().Format(_timeToReset));
}

void UI_TournamentTimer::CheckTimer() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (_timer) _timer->GetEntity().SetActive(settings && settings->TournamentState() != 0);
}

void UI_TournamentTimer::Update() {
  double span = _timeToReset.SecondsSince(bt::Clock::Now());
  if (span > 0.0) {
    if (_timer) _timer->SetText(UI_MissionUpdateTimer::FormatSpan(span));
    return;
  }
  // A resetting clock stores the next time, so this one rereads it each frame until it lies ahead.
  if (!m_ResetsSeries) {
    _timeToReset = StoredResetTime().value_or(bt::Clock::Now());
    return;
  }
  CheckTournamentTime();
  CheckTimer();
}

// Cutting the ticks to whole days gives midnight. With hours 6 and 18, 05:30 gives 6 today, 06:30
// gives 18 today (6 is not above the current hour) and 19:00 gives 6 tomorrow. An empty list gives
// the next midnight.
bt::DateTime UI_TournamentTimer::NextResetTime(const bt::DateTime& now, const std::vector<int>& hours) {
  constexpr int64_t kHour = 3600 * bt::DateTime::kTicksPerSecond;
  int64_t today = now.Ticks() / bt::DateTime::kTicksPerDay * bt::DateTime::kTicksPerDay;
  int first = hours.empty() ? 0 : hours.front();
  bt::DateTime next(today + bt::DateTime::kTicksPerDay + first * kHour, now.Kind());
  for (int h : hours)
    if (h > now.Hour()) return bt::DateTime(today + h * kHour, now.Kind());
  return next;
}
