// The authored local notifications: channels, one-shot and repeating notifications; read from
// data/Notifications_Database.json. Every notification needs at least one text key and a known
// repeat period.
#pragma once

#include <memory>
#include <vector>

#include "data/DataReader.h"
#include "platform/notify/Notifications.h"
#include "data/NotRepeatableNotification.h"
#include "data/RepeatableNotification.h"

class Notifications_Database {
 public:
  /// Empty: the default channel "game_channel_id".
  std::vector<bt::NotificationChannel> androidNotificationChannels;
  std::vector<TellvanePlatform::Examples::NotRepeatableNotification> notRepeatableNotifications;
  std::vector<RepeatableNotification> repeatableNotifications;

  static std::unique_ptr<Notifications_Database> Load(const bt::Assets& assets, DataFaults& faults);
};
