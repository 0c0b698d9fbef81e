// The countdown of the missions window to the next set after the all-missions reward: the
// reward's time plus the manager's replacement hours, or the next midnight if that is earlier.
// At zero it shows 00:00:00 and asks the manager to renew the set.
#pragma once

#include <string>

#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}

class UI_MissionUpdateTimer : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> _timerText;
  /// Seconds left, as last shown.
  double _timer = 0.0;
  bt::DateTime _timeForUpdate;
  bt::DateTime _settedDateForUpdate;

  UI_MissionUpdateTimer() { RequestTicks(bt::kTickUpdate); }
  void OnStart() override;
  void OnDestroy() override;
  void Update() override;

  /// Counts to the stored "MissionTime" plus the replacement hours, or midnight.
  void SetTarget();
  /// HH:MM:SS of a span; a span at or below zero reads 00:00:00.
  static std::string FormatSpan(double seconds);

 private:
  bool m_renewAsked = false;
  bool m_subscribed = false;
};
