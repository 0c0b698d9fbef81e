/*
 * Supplies the content and timing of notifications: a random text in the player's language, a
 * repeat period from its name, and a one-off delay in seconds. Both notification types draw their
 * text through the same helper, with the generator passed in by the caller.
 */
#include "platform/core/Random.h"
#include "data/NotRepeatableNotification.h"
#include "data/NotificationRepeatPeriod.h"
#include "data/RepeatableNotification.h"
#include "ui/Localization.h"

namespace {

std::string Draw(const std::vector<std::string>& texts, bt::Random& random) {
  if (texts.empty()) return "";  // refused at load; kept harmless here
  // The list's size is passed as the upper bound, so a valid index relies on Range leaving that
  // bound out.
  return Localization::Get(texts[static_cast<size_t>(random.Range(0, static_cast<int>(texts.size())))]);
}

}  // namespace

namespace Ravelin::Utils {

// The match is exact, case included: "day" gives nothing, which is not the same as "None", a valid
// period.
std::optional<NotificationRepeatPeriod> NotificationRepeatPeriodFromName(const std::string& name) {
  static const std::pair<const char*, NotificationRepeatPeriod> kNames[] = {
      {"None", NotificationRepeatPeriod::None},     {"Year", NotificationRepeatPeriod::Year},
      {"Month", NotificationRepeatPeriod::Month},   {"Day", NotificationRepeatPeriod::Day},
      {"Hour", NotificationRepeatPeriod::Hour},     {"Minute", NotificationRepeatPeriod::Minute},
      {"Second", NotificationRepeatPeriod::Second}, {"Week", NotificationRepeatPeriod::Week},
      {"Quarter", NotificationRepeatPeriod::Quarter}};
  for (const auto& [text, period] : kNames)
    if (name == text) return period;
  return std::nullopt;
}

}  // namespace Ravelin::Utils

namespace TellvanePlatform::Examples {

std::string NotRepeatableNotification::GetRandomText(bt::Random& random) const { return Draw(texts, random); }

double NotRepeatableNotification::DelaySeconds() const {
  // 1 day, 2 hours and 30 seconds give 86400 + 7200 + 30 = 93630.
  return days * 86400.0 + hours * 3600.0 + minutes * 60.0 + seconds;
}

}  // namespace TellvanePlatform::Examples

std::string RepeatableNotification::GetRandomText(bt::Random& random) const { return Draw(texts, random); }
