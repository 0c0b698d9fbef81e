// Browser delivery of a notification through the page's Notification API. Permission is asked
// for at the first notification (the browser may only show the prompt after a gesture, and
// remembers the answer); until it is granted, notifications stay scheduled but are not shown.
#include <emscripten/emscripten.h>

#include "platform/core/Log.h"
#include "platform/notify/Notifications.h"

namespace bt {

namespace {

// 1 shown, 0 not allowed (yet), -1 no Notification API in this browser.
EM_JS(int, ShowPageNotification, (const char* title, const char* text, const char* tag), {
  if (typeof Notification === "undefined") return -1;
  if (Notification.permission === "default") Notification.requestPermission();
  if (Notification.permission !== "granted") return 0;
  const options = { body: UTF8ToString(text) };
  const tagText = UTF8ToString(tag);
  if (tagText) options.tag = tagText;
  new Notification(UTF8ToString(title), options);
  return 1;
});

}  // namespace

bool ShowDesktopNotification(const ScheduledNotification& notification) {
  const int shown =
      ShowPageNotification(notification.title.c_str(), notification.text.c_str(), notification.channelId.c_str());
  static bool told = false;
  if (shown <= 0 && !told) {
    told = true;
    Log::Info(shown < 0 ? "This browser has no notifications; they stay scheduled but are not shown"
                        : "Notifications are not allowed in this browser yet; they stay scheduled but are not shown");
  }
  return shown > 0;
}

}  // namespace bt
