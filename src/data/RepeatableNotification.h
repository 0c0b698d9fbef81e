// A repeating local notification: fires at a time of day and repeats with its period.
#pragma once

#include <string>
#include <vector>

#include "data/NotificationRepeatPeriod.h"

namespace bt {
class Random;
}

struct RepeatableNotification {
  std::string name;
  std::string title = "{ProductName}";
  /// Localisation keys; one is drawn per scheduling [limit: not empty].
  std::vector<std::string> texts;
  /// Time of day.
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  std::string smallIcon = "small";
  std::string largeIcon = "large";
  Ravelin::Utils::NotificationRepeatPeriod repeatPeriod = Ravelin::Utils::NotificationRepeatPeriod::None;
  std::string channelId;

  /// A uniformly drawn entry of `texts`, translated.
  std::string GetRandomText(bt::Random& random) const;
  /// The time of day [s since midnight].
  double TimeOfDaySeconds() const { return hours * 3600.0 + minutes * 60.0 + seconds; }
};
