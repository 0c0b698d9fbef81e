/*
 * Turns a time of day or a delay into one ScheduledNotification for the service given to Use.
 * InTime only works out a delay and passes it to Send, so the night rule and the choice of channel
 * are kept in one place. Send is virtual, so an override of it also receives what InTime asks for.
 */
#include "services/LocalNotifications.h"

#include <cmath>

#include "platform/clock/Clock.h"
#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"

namespace Ravelin::Utils {

LocalNotifications& LocalNotifications::Instance() {
  static LocalNotifications instance;
  return instance;
}

// Periods are fixed lengths, not calendar steps: a monthly repeat from 31 January next falls on 2
// March in a common year.
double LocalNotifications::RepeatPeriodTOTimeSpan(NotificationRepeatPeriod repeat) {
  constexpr double kDay = 86400.0;
  switch (repeat) {
    case NotificationRepeatPeriod::Year: return 365 * kDay;
    case NotificationRepeatPeriod::Month: return 30 * kDay;
    case NotificationRepeatPeriod::Day: return kDay;
    case NotificationRepeatPeriod::Hour: return 3600.0;
    case NotificationRepeatPeriod::Minute: return 60.0;
    case NotificationRepeatPeriod::Second: return 1.0;
    case NotificationRepeatPeriod::Week: return 7 * kDay;
    case NotificationRepeatPeriod::Quarter: return 91 * kDay;
    default: return 0.0;
  }
}

void LocalNotifications::InTime(const std::string& title, const std::string& text, double setupSpan,
                                NotificationRepeatPeriod repeat, const std::string& androidSmallIcon,
                                const std::string& androidLargeIcon, const std::optional<std::string>& channel_id) {
  const bt::DateTime now = bt::Clock::Now();
  const double sinceMidnight = static_cast<double>(now.Ticks() % bt::DateTime::kTicksPerDay) / bt::DateTime::kTicksPerSecond;
  // At 10:00 (36000 s), a setupSpan of 32400 (9:00) gives 32400 + 86400 - 36000 = 82800 s, which
  // is 9:00 tomorrow. A time equal to now also waits a full day, so the delay is not 0.
  const double delay = sinceMidnight < setupSpan ? setupSpan - sinceMidnight : setupSpan + 86400.0 - sinceMidnight;
  bt::Log::Info("Send after: {}", delay);
  Send(title, text, delay, repeat, androidSmallIcon, androidLargeIcon, channel_id);
}

void LocalNotifications::Send(const std::string& title, const std::string& text, double afterTime,
                              NotificationRepeatPeriod repeat, const std::string& androidSmallIcon,
                              const std::string& androidLargeIcon, const std::optional<std::string>& channel_id) {
  if (!m_notifications) return;
  bt::ScheduledNotification n;
  n.title = title;
  n.text = text;
  n.fireTime = bt::Clock::Now().AddSeconds(afterTime);
  n.smallIcon = androidSmallIcon;
  n.largeIcon = androidLargeIcon;
  // Repeating notifications skip the night rule: a daily one may first fire at 07:00, while a
  // one-shot for 07:59 is dropped and one for 08:00 is kept.
  if (repeat != NotificationRepeatPeriod::None) {
    n.repeatSeconds = static_cast<int64_t>(std::llround(RepeatPeriodTOTimeSpan(repeat)));
  } else if (n.fireTime.Hour() < 8) {
    return;  // no one-shot wakes the player at night
  }
  n.channelId = channel_id.value_or("");
  // Without a channel from the caller, the first registered one is used; if none is registered,
  // the id stays empty. Channels therefore have to be added before the first Send that relies on
  // this.
  if (n.channelId.empty() && !m_notifications->Channels().empty()) n.channelId = m_notifications->Channels().front().id;
  m_notifications->Schedule(n);
}

void LocalNotifications::AddChannel(const bt::NotificationChannel& channel) {
  if (m_notifications) m_notifications->AddChannel(channel);
}

void LocalNotifications::InitDefaultChannel() {
  // Send does not look for this id by name; it becomes the fallback only by standing first in the
  // service's channel list.
  AddChannel({"game_channel_id", "Game Channel", "Generic notifications", 3});
}

void LocalNotifications::CancelAll() {
  if (m_notifications) m_notifications->CancelAll();
}

}  // namespace Ravelin::Utils
