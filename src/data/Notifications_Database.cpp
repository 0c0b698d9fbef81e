/*
 * Builds the notification channels and the one-shot and repeating notifications from JSON.
 * ReadCommon reads the fields both notification types share; the callback in Load then adds what
 * differs, a day count or a repeat period, and checks the resulting time. Faults are reported on
 * the entry they belong to, and reading goes on so that one load can show several.
 */
#include "data/Notifications_Database.h"

#include "data/DataAsset.h"

namespace {

// A template because the two notification types are filled through the same member names. Passing
// n.title and the icon fields as fallbacks keeps the defaults of the type itself when a key is
// absent.
template <class T>
void ReadCommon(const DataReader& r, T& n) {
  n.name = r.String("name");
  n.title = r.OptionalString("title", n.title);
  n.texts = r.StringArray("texts");
  if (n.texts.empty()) r.Fail("needs at least one text key", "texts");
  n.hours = r.OptionalInt("hours", 0);
  n.minutes = r.OptionalInt("minutes", 0);
  n.seconds = r.OptionalInt("seconds", 0);
  n.smallIcon = r.OptionalString("smallIcon", n.smallIcon);
  n.largeIcon = r.OptionalString("largeIcon", n.largeIcon);
  n.channelId = r.OptionalString("channelId", "");
}

}  // namespace

std::unique_ptr<Notifications_Database> Notifications_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<Notifications_Database>(
      assets, "Notifications_Database", faults, [](const DataReader& r, Notifications_Database& db) {
        for (const DataReader& c : r.Array("androidNotificationChannels")) {
          bt::NotificationChannel channel{c.String("id"), c.String("name"), c.OptionalString("description", ""),
                                          c.OptionalInt("importance", 3)};
          if (channel.id.empty()) c.Fail("must not be empty", "id");
          db.androidNotificationChannels.push_back(channel);
        }
        for (const DataReader& e : r.Array("notRepeatableNotifications")) {
          TellvanePlatform::Examples::NotRepeatableNotification n;
          ReadCommon(e, n);
          n.days = e.OptionalInt("days", 0);
          // Checked only after days is set, so that the delay is computed from the complete entry.
          if (n.DelaySeconds() < 0) e.Fail("the delay must not be negative");
          db.notRepeatableNotifications.push_back(std::move(n));
        }
        for (const DataReader& e : r.Array("repeatableNotifications")) {
          RepeatableNotification n;
          ReadCommon(e, n);
          // A day has 86400 seconds: 0 and 86399 are accepted, 86400 is already the next day.
          if (n.TimeOfDaySeconds() < 0 || n.TimeOfDaySeconds() >= 86400) e.Fail("must be a time of day");
          const std::string period = e.String("repeatPeriod");
          // The name is turned into the enum here; an unknown one leaves the type's default in n
          // and is reported with the accepted spellings.
          if (auto known = Ravelin::Utils::NotificationRepeatPeriodFromName(period)) n.repeatPeriod = *known;
          else e.Fail("unknown period \"" + period + "\" (None, Year, Month, Day, Hour, Minute, Second, Week, Quarter)",
                      "repeatPeriod");
          db.repeatableNotifications.push_back(std::move(n));
        }
      });
}
