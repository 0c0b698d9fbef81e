/*
 * Checks when local notifications are scheduled, dropped, shown and restored, under a clock that
 * the tests move by hand. Requests go through the LocalNotifications singleton, which hands them
 * to the notifications service of the fixture's engine; the tests then read the schedule there, or
 * call DeliverDue and look at what the recording delivery collected. The singleton outlives each
 * test, so it must be attached to the service before use and detached before the engine goes.
 * Setup from a database and the schedule's file are tested on the same base.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "data/Notifications_Database.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/notify/Notifications.h"
#include "services/LocalNotifications.h"
#include "services/SetupNotifications.h"

namespace {

using bt::DateTime;
using bt::DateTimeKind;
using Ravelin::Utils::LocalNotifications;
using Ravelin::Utils::NotificationRepeatPeriod;

// A local time in March 2026, the month all the tests count their days in. Day, hour and minute
// must be valid, as the result is dereferenced unchecked.
DateTime At(int day, int hour, int minute) {
  return *DateTime::FromParts(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
}

/// A fixed local clock (UTC offset 0) and the engine's notifications with a recording delivery.
class LocalNotificationsTest : public ::testing::Test {
 protected:
  LocalNotificationsTest() {
    bt::Clock::SetUtcOffset(0);
    bt::Clock::SetNow(At(1, 12, 0));
    // Replaces the real delivery, so nothing appears on the desktop. Returning true reports the
    // notification as shown.
    notifications.SetDelivery([this](const bt::ScheduledNotification& n) {
      shown.push_back(n.title + "|" + n.text);
      return true;
    });
    LocalNotifications::Instance().Use(&notifications);
    // Must follow Use, which decides whose schedule is cleared.
    LocalNotifications::Instance().CancelAll();
  }
  ~LocalNotificationsTest() override {
    // Detached here because the engine, and the service with it, is destroyed right after this
    // body; the singleton would keep a dangling pointer.
    LocalNotifications::Instance().Use(nullptr);
    bt::Clock::UseSystemClock();
    bt::Clock::SetUtcOffset(std::nullopt);
  }

  bt::Engine engine;
  // Initialised from the engine, so it has to stay declared after it.
  bt::Notifications& notifications = engine.Service<bt::Notifications>();
  std::vector<std::string> shown;
};

// No value in the last field means that the request must be dropped.
struct ScheduleCase {
  const char* name;
  DateTime now;
  bool repeating;
  int hours, minutes;  // one-shot: delay; repeating: time of day (period Day)
  std::optional<DateTime> fires;
};

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class ScheduleRulesTest : public LocalNotificationsTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleRulesTest, FiresAtTheExpectedLocalTimeOrNotAtAll) {
  const ScheduleCase& c = GetParam();
  bt::Clock::SetNow(c.now);
  LocalNotifications& local = LocalNotifications::Instance();
  // The same sum means two things: for a repeating notification it is seconds after midnight, so
  // 19 hours is 19:00, and for a one-shot it is the delay from now.
  if (c.repeating) local.InTime("t", "x", c.hours * 3600.0 + c.minutes * 60.0, NotificationRepeatPeriod::Day);
  else local.Send("t", "x", c.hours * 3600.0 + c.minutes * 60.0);
  if (!c.fires) {
    EXPECT_TRUE(notifications.Scheduled().empty());
    return;
  }
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  const bt::ScheduledNotification& n = notifications.Scheduled().front();
  EXPECT_EQ(n.fireTime, *c.fires);
  EXPECT_EQ(n.repeatSeconds, c.repeating ? 86400 : 0);
}

// One-shots are dropped when they would fire at night: 20:00 plus 8 hours is 04:00, and 07:59 is
// still too early, while 08:00 is kept, and so is 23:30. Repeating ones are exempt, as the one at
// 03:00 shows. A repeating time that has passed, or is exactly now, moves to the next day: 19:00
// requested at 19:00 first fires a day later.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleRulesTest,
    ::testing::Values(ScheduleCase{"OneDayAt2330FiresNextDay", At(1, 23, 30), false, 24, 0, At(2, 23, 30)},
                      ScheduleCase{"EightHoursAt2000WouldFireAt0400Dropped", At(1, 20, 0), false, 8, 0, std::nullopt},
                      ScheduleCase{"FiringAt0759Dropped", At(1, 6, 59), false, 1, 0, std::nullopt},
                      ScheduleCase{"FiringAt0800Kept", At(1, 7, 0), false, 1, 0, At(1, 8, 0)},
                      ScheduleCase{"At1900ScheduledAt1800FiresInAnHour", At(1, 18, 0), true, 19, 0, At(1, 19, 0)},
                      ScheduleCase{"At1900ScheduledAt1930FiresNextDay", At(1, 19, 30), true, 19, 0, At(2, 19, 0)},
                      ScheduleCase{"At1900ScheduledAt1900FiresNextDay", At(1, 19, 0), true, 19, 0, At(2, 19, 0)},
                      ScheduleCase{"RepeatingAtNightIsKept", At(1, 22, 0), true, 3, 0, At(2, 3, 0)}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

// Periods are fixed lengths, not calendar steps: a month is 30 days, a quarter 91 and a year 365.
// The last row casts a bare 3 and expects 0, the same as None.
TEST_F(LocalNotificationsTest, RepeatPeriodsStandForTheirIntervals) {
  LocalNotifications& local = LocalNotifications::Instance();
  const std::pair<NotificationRepeatPeriod, double> table[] = {
      {NotificationRepeatPeriod::None, 0},          {NotificationRepeatPeriod::Year, 365 * 86400.0},
      {NotificationRepeatPeriod::Month, 30 * 86400.0}, {NotificationRepeatPeriod::Day, 86400},
      {NotificationRepeatPeriod::Hour, 3600},       {NotificationRepeatPeriod::Minute, 60},
      {NotificationRepeatPeriod::Second, 1},        {NotificationRepeatPeriod::Week, 7 * 86400.0},
      {NotificationRepeatPeriod::Quarter, 91 * 86400.0}, {static_cast<NotificationRepeatPeriod>(3), 0}};
  for (const auto& [period, seconds] : table) EXPECT_EQ(local.RepeatPeriodTOTimeSpan(period), seconds) << static_cast<int>(period);
}

// The one-shot has neither title nor channel, so it shows what setup fills in; the repeating one
// has both, so it shows what setup keeps.
SetupNotifications* MakeSetup(bt::Engine& engine) {
  Notifications_Database data;
  TellvanePlatform::Examples::NotRepeatableNotification later;
  later.texts = {"Player"};
  later.hours = 2;
  data.notRepeatableNotifications.push_back(later);
  RepeatableNotification evening;
  evening.title = "Evening in {ProductName}";
  evening.texts = {"Player"};
  evening.hours = 19;
  evening.repeatPeriod = NotificationRepeatPeriod::Day;
  evening.channelId = "evening";
  data.repeatableNotifications.push_back(evening);
  return SetupNotifications::Create(engine.GetScene(), data, "Beamtown");
}

// Setup cancels what was scheduled, registers the default channel, sends empty channel ids to
// it and names the product in titles; each pause, resume and quit counts the delay anew.
TEST_F(LocalNotificationsTest, SetupReschedulesFromTheLastMomentInTheGame) {
  // Scheduled before setup runs; the count of two further down proves it was cancelled.
  LocalNotifications::Instance().Send("stale", "x", 3600);
  SetupNotifications* setup = MakeSetup(engine);
  engine.RunFrames(1);
  ASSERT_EQ(notifications.Channels().size(), 1u);
  EXPECT_EQ(notifications.Channels()[0].id, "game_channel_id");
  EXPECT_EQ(notifications.Channels()[0].name, "Game Channel");
  ASSERT_EQ(notifications.Scheduled().size(), 2u);
  // Repeating notifications are scheduled first, although the one-shot was added to the data
  // first. These references serve only until the next rescheduling; after that the test indexes
  // the schedule again.
  const bt::ScheduledNotification& evening = notifications.Scheduled()[0];
  const bt::ScheduledNotification& later = notifications.Scheduled()[1];
  EXPECT_EQ(evening.title, "Evening in Beamtown");
  EXPECT_EQ(evening.channelId, "evening");
  EXPECT_EQ(later.title, "Beamtown");
  EXPECT_EQ(later.text, "Player");
  EXPECT_EQ(later.channelId, "game_channel_id");
  EXPECT_EQ(later.fireTime, At(1, 14, 0));

  // The two-hour delay starts over from each new moment: 15:00 gives 17:00 on losing focus, and
  // 16:00 gives 18:00 on quitting.
  bt::Clock::SetNow(At(1, 15, 0));
  engine.SendApplicationFocus(false);
  ASSERT_EQ(notifications.Scheduled().size(), 2u);
  EXPECT_EQ(notifications.Scheduled()[1].fireTime, At(1, 17, 0));
  bt::Clock::SetNow(At(1, 16, 0));
  engine.SendApplicationQuit();
  EXPECT_EQ(notifications.Scheduled()[1].fireTime, At(1, 18, 0));
  EXPECT_EQ(setup->GetTitle("{ProductName}: {ProductName}"), "Beamtown: Beamtown");
}

// Due one-shots are shown once and leave the schedule; repeating ones move to their next time.
TEST_F(LocalNotificationsTest, DueNotificationsAreShownOnce) {
  LocalNotifications::Instance().InitDefaultChannel();
  LocalNotifications::Instance().Send("once", "a", 3600);
  // Both are due at 13:00 on the first day: the one-shot an hour after noon, the daily one by its
  // time of day.
  LocalNotifications::Instance().InTime("daily", "b", 13 * 3600.0, NotificationRepeatPeriod::Day);
  notifications.DeliverDue(At(1, 12, 30));
  EXPECT_TRUE(shown.empty());
  // By now the daily one has missed 13:00 on three days, yet it is shown once and moves on to the
  // first 13:00 still ahead, on the 4th.
  notifications.DeliverDue(At(3, 13, 30));
  EXPECT_EQ(shown, (std::vector<std::string>{"once|a", "daily|b"}));
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled()[0].fireTime, At(4, 13, 0));
}

// The schedule survives a restart in its file, written whole; what fell due meanwhile is counted.
TEST_F(LocalNotificationsTest, ScheduleIsKeptInItsFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bt_notify_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  const std::string file = (dir / "notifications.json").string();
  // The folder's name can repeat between runs, and a file left in it would spoil the count of 0
  // expected from a fresh start.
  fs::remove(file);
  EXPECT_EQ(notifications.UseFile(file), 0);
  LocalNotifications::Instance().Send("soon", "a", 3600);
  LocalNotifications::Instance().Send("later", "b", 3 * 3600);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file + ".tmp"));

  bt::Clock::SetNow(At(1, 14, 0));
  bt::Engine next;
  bt::Notifications& reopened = next.Service<bt::Notifications>();
  // At 14:00 the one set for 13:00 has fallen due and the one for 15:00 has not, hence 1. Counting
  // does not remove it: both are still scheduled.
  EXPECT_EQ(reopened.UseFile(file), 1);
  ASSERT_EQ(reopened.Scheduled().size(), 2u);
  EXPECT_EQ(reopened.Scheduled()[1].title, "later");
  EXPECT_EQ(reopened.Scheduled()[1].fireTime, At(1, 15, 0));

  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the third engine reads it. Such a file counts as an empty schedule.
  std::ofstream(file) << "{ not json";
  bt::Engine third;
  EXPECT_EQ(third.Service<bt::Notifications>().UseFile(file), 0);
  EXPECT_TRUE(third.Service<bt::Notifications>().Scheduled().empty());
  fs::remove_all(dir);
}

}  // namespace
