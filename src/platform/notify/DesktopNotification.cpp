// Desktop delivery of a notification through libnotify (freedesktop notifications, D-Bus).
#include <cstdlib>

#include <libnotify/notify.h>

#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"

namespace bt {

namespace {

enum class Service { Unknown, Ready, Absent };
// Settled by the first call to Ready and kept for the rest of the process, so a service that
// starts later is not noticed and the reason for its absence is logged once.
Service g_service = Service::Unknown;

void MarkAbsent(const std::string& why) {
  g_service = Service::Absent;
  Log::Info("No desktop notification service ({}); notifications stay scheduled but are not shown", why);
}

// Tests from the cheapest step up: the bus address, libnotify itself, then a question to the
// service.
bool Ready() {
  if (g_service != Service::Unknown) return g_service == Service::Ready;
  // Without a session bus there is nothing to talk to (and no bus is started for us).
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) {
    MarkAbsent("no D-Bus session bus");
    return false;
  }
  if (!notify_init("Beamtown")) {
    MarkAbsent("libnotify could not start");
    return false;
  }
  char* name = nullptr;
  // Starting libnotify does not prove that a service is listening; this call needs a reply. The
  // name it returns belongs to the caller, hence the g_free.
  if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
    MarkAbsent("nothing answers on org.freedesktop.Notifications");
    return false;
  }
  Log::Info("Desktop notifications through {}", name ? name : "an unnamed service");
  g_free(name);
  g_service = Service::Ready;
  return true;
}

}  // namespace

// A false result tells DeliverDue not to count the notification as delivered.
bool ShowDesktopNotification(const ScheduledNotification& notification) {
  if (!Ready()) return false;
  NotifyNotification* shown =
      notify_notification_new(notification.title.c_str(), notification.text.c_str(), nullptr);
  if (!notification.channelId.empty()) notify_notification_set_category(shown, notification.channelId.c_str());
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  if (!ok) {
    Log::Warning("A notification could not be shown: {}", error ? error->message : "unknown error");
    if (error) g_error_free(error);
  }
  // Releases only this process's object; the notification already shown stays with the desktop
  // service.
  g_object_unref(G_OBJECT(shown));
  return ok;
}

}  // namespace bt
