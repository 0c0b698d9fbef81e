// The device's local notifications: registered channels and a schedule of notifications, each
// with a local fire time and an optional repeat interval. The schedule is kept as a JSON file
// in the data folder (written to a temporary file, then renamed) so a crash never leaves half a
// file; while the game runs, due notifications are handed to the desktop's notification service
// (freedesktop notifications over D-Bus). Without such a service one line is logged and the
// schedule is still kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/core/Engine.h"

namespace bt {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct ScheduledNotification {
  std::string title;
  std::string text;
  /// Local time of the first firing.
  DateTime fireTime;
  /// Seconds between firings; 0: fires once [s, limit: >= 0].
  int64_t repeatSeconds = 0;
  std::string smallIcon;
  std::string largeIcon;
  std::string channelId;
};

class Notifications : public EngineService {
 public:
  /// Shows one notification; false when it could not be shown.
  using Delivery = std::function<bool(const ScheduledNotification&)>;

  explicit Notifications(Engine& engine);
  int Order() const override { return 900; }

  /// Keeps the schedule in `path` from now on; reads what an earlier run left there and
  /// returns how many of its notifications fell due while the game was closed.
  int UseFile(const std::string& path);
  void CancelAll();
  /// Registers a channel; one with the same id is replaced.
  void AddChannel(const NotificationChannel& channel);
  const std::vector<NotificationChannel>& Channels() const { return m_channels; }
  void Schedule(const ScheduledNotification& notification);
  const std::vector<ScheduledNotification>& Scheduled() const { return m_scheduled; }

  /// Hands every notification due at `now` (local) to the delivery: one-shots leave the
  /// schedule, repeating ones move to their next firing after `now`.
  void DeliverDue(const DateTime& now);
  /// Replaces the desktop delivery (tests).
  void SetDelivery(Delivery delivery) { m_delivery = std::move(delivery); }
  int DeliveredCount() const { return m_delivered; }

  /// Checks for due notifications about once a second of real time.
  void OnFrameEnd() override;

 private:
  void Save() const;

  std::string m_path;
  std::vector<NotificationChannel> m_channels;
  std::vector<ScheduledNotification> m_scheduled;
  Delivery m_delivery;
  double m_nextCheck = 0.0;
  int m_delivered = 0;
};

/// The desktop delivery through libnotify (in a browser, the page's Notification API); logs once
/// and shows nothing without a service.
bool ShowDesktopNotification(const ScheduledNotification& notification);

}  // namespace bt
