// The tournament's reset clock on the main menu: every series is reset at the authored hours of
// the day ("TournamentsTime" holds the next reset); while a series is over the label counts
// down to that reset.
#pragma once

#include <vector>

#include "platform/clock/DateTime.h"
#include "core/PrefKeys.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class TournamentUIValuesDatabase;

namespace bt {
class Text;
}

class UI_TournamentTimer : public bt::Behaviour {
 public:
  static constexpr const char* kTournamentsTime = PrefKeys::TournamentsTime.Name;

  bt::Ref<bt::Text> _timer;
  bt::DateTime _timeToReset;
  const TournamentUIValuesDatabase* _tournamentsValue = nullptr;
  /// Off for a second clock that only shows the countdown (the tournament window's): the menu's
  /// clock alone resets the series.
  bool m_ResetsSeries = true;

  UI_TournamentTimer() { RequestTicks(bt::kTickUpdate); }
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

  /// Resets the series when the stored reset time has passed (or lies more than a day ahead,
  /// as after the clock was turned back) and stores the next one.
  void CheckTournamentTime();
  void SetTournamentTime();
  /// Shows the label exactly while the series is over.
  void CheckTimer();

  /// The first of `hours` (ascending) later today than `now`'s hour, else tomorrow at the first.
  static bt::DateTime NextResetTime(const bt::DateTime& now, const std::vector<int>& hours);

 private:
  bool m_subscribed = false;
};
