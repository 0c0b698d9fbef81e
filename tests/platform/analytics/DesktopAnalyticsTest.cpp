/*
 * Checks two event writers through the files they leave behind: a product analytics log that
 * rotates by size, and a metrics spool that is capped by count and can be posted to a collector.
 * Each test works in its own DataFolder, sends events and reads the file back with ReadJsonLines.
 * The collector test also runs a local HTTP server, whose handler shares the received bodies and
 * the reply status with the test.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A scratch data folder, removed afterwards.
struct DataFolder {
  // The process id and test name keep tests running side by side apart. current_test_info() is
  // null outside a running test, so a DataFolder must be created inside a test body.
  fs::path dir = fs::temp_directory_path() / ("beamtown-analytics-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears leftovers from an earlier run. The folder is not created here, so the writers have to
  // do that.
  DataFolder() { fs::remove_all(dir); }
  ~DataFolder() { fs::remove_all(dir); }
  std::string File(const char* name) const { return (dir / name).string(); }
};

// A missing file gives an empty list, while a blank or broken line makes json::parse throw and
// fails the test.
std::vector<json> ReadJsonLines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

TEST(ProductAnalyticsFile, OneObjectPerEventWithTheUserPropertiesAsSet) {
  DataFolder data;
  bt::JsonLinesProductAnalytics sdk(data.File("analytics.jsonl"));
  sdk.Initialize("key");
  sdk.LogEvent("app_start", {{"gems_get", 12}});
  sdk.SetUserProperty("ABTest", std::string("B"));
  sdk.SetUserProperty("Revive", true);
  sdk.SetUserProperty("ABTest", std::string("C"));
  sdk.LogEvent("tournament_reset");
  sdk.LogEvent("chest_room", {{"chest_opened", 2}, {"best_reward", false}});

  // Read while `sdk` is still alive, so events must reach the file without waiting for its
  // destructor.
  std::vector<json> lines = ReadJsonLines(data.File("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "app_start");
  EXPECT_EQ(lines[0]["parameters"], json({{"gems_get", 12}}));
  EXPECT_EQ(lines[0]["user_properties"], json::object());
  EXPECT_EQ(lines[1]["parameters"], json::object());
  // The first event has no properties because they were set after it. Here "C" has replaced "B",
  // as the last value set for a name wins.
  EXPECT_EQ(lines[1]["user_properties"], json({{"ABTest", "C"}, {"Revive", true}}));
  // A parsed json object sorts its keys, which would put best_reward ahead of chest_opened. Only
  // the raw text can show the order in which they were sent.
  std::ifstream raw(data.File("analytics.jsonl"));
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(raw, line);
  EXPECT_NE(line.find(R"("parameters":{"chest_opened":2,"best_reward":false})"), std::string::npos)
      << "in the order sent: " << line;
  const std::string time = lines[2]["time"];
  EXPECT_EQ(time.size(), 24u) << time;  // 2026-03-01T12:00:00.000Z
  EXPECT_EQ(time.back(), 'Z');
}

// analytics.jsonl grew about 380 bytes a round without end; once an event would take it past
// its size it becomes analytics.jsonl.1, so two files hold the newest events.
TEST(ProductAnalyticsFile, RotatesIntoASecondFileAndKeepsTheNewestEvents) {
  DataFolder data;
  const std::string path = data.File("analytics.jsonl");
  bt::JsonLinesProductAnalytics sdk(path, 1000);
  sdk.Initialize("key");
  // The keys, name and time alone take 69 bytes a line, so 60 events exceed 4000 bytes. That is
  // more than two files of 1000 can hold, so the log must rotate repeatedly and lose its oldest
  // events.
  for (int i = 0; i < 60; ++i) sdk.LogEvent("level_finish", {{"level", i}});
  ASSERT_TRUE(fs::exists(path + ".1"));
  EXPECT_LE(fs::file_size(path), 1000u);
  EXPECT_LE(fs::file_size(path + ".1"), 1000u);
  EXPECT_FALSE(fs::exists(path + ".2")) << "two files, no more";
  std::vector<json> newest = ReadJsonLines(path), older = ReadJsonLines(path + ".1");
  ASSERT_FALSE(newest.empty());
  ASSERT_FALSE(older.empty());
  EXPECT_EQ(newest.back()["parameters"]["level"], 59) << "the last event is kept";
  // Consecutive levels across the two files prove that rotating neither loses nor repeats an
  // event.
  EXPECT_EQ(older.back()["parameters"]["level"].get<int>() + 1, newest.front()["parameters"]["level"].get<int>())
      << "the older file ends where the newer begins";
}

TEST(MetricsSpool, IsCappedAndCountsWhatItDropsAcrossRuns) {
  DataFolder data;
  bt::Engine engine;
  {
    bt::SpoolingMetrics metrics(engine, data.File("spool.jsonl"), "", 3);
    // With a cap of 3, levels 0, 1 and 2 are kept and 3 and 4 are only counted as dropped.
    for (int i = 0; i < 5; ++i) metrics.ReportEvent("level_start", {{"level", i}});
    metrics.SendEventsBuffer();  // no collector: spool only
    EXPECT_EQ(metrics.Spooled(), 3u);
    EXPECT_EQ(metrics.Dropped(), 2u);
  }
  // The first spool is destroyed by now, so both numbers must come from disk. The file still has
  // just three lines, so the dropped count is not stored as an extra one.
  bt::SpoolingMetrics again(engine, data.File("spool.jsonl"), "", 3);
  EXPECT_EQ(again.Spooled(), 3u);
  EXPECT_EQ(again.Dropped(), 2u);
  std::vector<json> lines = ReadJsonLines(data.File("spool.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["parameters"]["level"], 2) << "the oldest are kept";
}

TEST(MetricsSpool, CollectorGetsTheSpoolAndWhatItTakesLeavesIt) {
  nettest::LocalServer server;
  std::mutex mutex;
  std::vector<json> bodies;
  std::atomic<int> status{500};
  // The handler runs on a server thread, hence the mutex and the atomic status. It stores the body
  // before answering, so refused posts are recorded too.
  server.Routes().Post("/collect", [&](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex);
    bodies.push_back(json::parse(request.body));
    response.status = status.load();
  });
  server.Start();
  ASSERT_TRUE(server.Listening());

  DataFolder data;
  bt::Engine engine;
  bt::SpoolingMetrics metrics(engine, data.File("spool.jsonl"), server.BaseUrl() + "collect", 2);
  metrics.ReportEvent("video_ads_watch", {{"result", "watched"}});
  metrics.ReportEvent("level_start", {{"level", 1}});
  metrics.ReportEvent("level_start", {{"level", 2}});  // over the cap
  metrics.SendEventsBuffer();
  // The reply is awaited by running engine frames. Posting() has to be true once SendEventsBuffer
  // returns, or this wait could end before the post is done.
  ASSERT_TRUE(nettest::PumpUntil(engine, [&] { return !metrics.Posting(); }));
  EXPECT_EQ(metrics.Spooled(), 2u) << "a refused post keeps the events";

  status = 200;
  metrics.SendEventsBuffer();
  ASSERT_TRUE(nettest::PumpUntil(engine, [&] { return !metrics.Posting(); }));
  EXPECT_EQ(metrics.Spooled(), 0u);
  // The dropped count went out with the accepted post, so it starts again from zero.
  EXPECT_EQ(metrics.Dropped(), 0u);
  EXPECT_TRUE(ReadJsonLines(data.File("spool.jsonl")).empty());
  std::lock_guard lock(mutex);
  ASSERT_EQ(bodies.size(), 2u);
  // Index 0 is the post refused with 500. The retry carries the same two events, oldest first, and
  // reports the third as dropped.
  EXPECT_EQ(bodies[1]["dropped"], 1);
  ASSERT_EQ(bodies[1]["events"].size(), 2u);
  EXPECT_EQ(bodies[1]["events"][0]["name"], "video_ads_watch");
  EXPECT_EQ(bodies[1]["events"][1]["parameters"], json({{"level", 1}}));
}

}  // namespace
