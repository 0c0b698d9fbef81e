// The game's door to the device's local notifications: schedule at a time of day or after a
// delay, with an optional repeat. One-shots that would fire between 00:00 and 07:59 local time
// are not scheduled. The channel "game_channel_id" is the default channel.
#pragma once

#include <optional>
#include <string>

#include "data/NotificationRepeatPeriod.h"

namespace bt {
class Notifications;
struct NotificationChannel;
}  // namespace bt

namespace Ravelin::Utils {

class LocalNotifications {
 public:
  static LocalNotifications& Instance();
  virtual ~LocalNotifications() = default;

  /// The device service the calls go to; nothing is scheduled without one.
  void Use(bt::Notifications* notifications) { m_notifications = notifications; }

  /// Schedules at the next occurrence of the time of day `setupSpan` [s since midnight].
  virtual void InTime(const std::string& title, const std::string& text, double setupSpan,
                      NotificationRepeatPeriod repeat = NotificationRepeatPeriod::None,
                      const std::string& androidSmallIcon = "small", const std::string& androidLargeIcon = "large",
                      const std::optional<std::string>& channel_id = std::nullopt);
  /// The interval of a period [s]; 0 for None and for any value outside the table.
  virtual double RepeatPeriodTOTimeSpan(NotificationRepeatPeriod repeat);
  /// Schedules `afterTime` [s] from now.
  virtual void Send(const std::string& title, const std::string& text, double afterTime,
                    NotificationRepeatPeriod repeat = NotificationRepeatPeriod::None,
                    const std::string& androidSmallIcon = "small", const std::string& androidLargeIcon = "large",
                    const std::optional<std::string>& channel_id = std::nullopt);

  void AddChannel(const bt::NotificationChannel& channel);
  void InitDefaultChannel();
  void CancelAll();

 private:
  bt::Notifications* m_notifications = nullptr;
};

}  // namespace Ravelin::Utils
