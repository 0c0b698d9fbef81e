/*
 * Runs the configuration loader against local HTTP and HTTPS servers and checks what reaches the
 * preferences, the ad manager and the analytics record. A test sets the server's answer with Serve
 * and then builds a Launch, whose constructor starts the loader and pumps frames until the log
 * shows that the fetch has ended. Preferences outlive a Launch, so several launches in one test
 * act as successive starts of one installation. The request handler runs on the server's thread
 * and shares the answer with the test under a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/PrefsScope.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServer.h"
#include "remote/ConfigLoader.h"

namespace {

using nettest::LocalServer;
using Ravelin::ConfigLoader;
using Ravelin::CustomPrefs;

// The base values (40, 2, 6) differ from those of both variants, so a stored number tells which
// part was applied: a delay of 30 means A, 90 means B and 40 neither.
const char* kTwoVariants = R"({"DelayBetweenAdsInSeconds":40,"StartAdsFromLevelStarts":2,"LevelForRateUs":6,
  "ABTestVariant":"","ChestPanel":"Three-Button","Revive":false,"ABTestConfig":[
  {"DelayBetweenAdsInSeconds":30,"StartAdsFromLevelStarts":4,"LevelForRateUs":7,"ABTestVariant":"A","Revive":true},
  {"DelayBetweenAdsInSeconds":90,"StartAdsFromLevelStarts":1,"LevelForRateUs":9,"ABTestVariant":"B","Revive":false}]})";

// What the configuration server answers; set by the test, read by the server's thread.
struct Answer {
  std::mutex mutex;
  int status = 200;
  std::string body;
  std::string type = "application/json";
  bool stall = false;
  std::atomic<int> hits{0};
};

// One launch of the game: an engine with the advertising manager, recorded analytics and a
// configuration loader made from settings, run until the fetch has ended.
struct Launch {
  explicit Launch(const std::string& endpoint, const std::string& caFile = "", int timeout = 5) {
    record = InstallRecordingAnalytics(engine);
    // Created before the loader, so that the fetched delay has a manager to arrive at.
    ads = engine.GetScene().CreateEntity("ads")->AddBehaviour<Ravelin::AdsManager>();
    engine.Service<bt::HttpClient>().SetExtraCaFile(caFile);
    bt::Config settings;
    settings.LoadText("project_name = beamtown\nremote_config_endpoint = " + endpoint + "\n", "test", nullptr);
    loader = ConfigLoader::Create(engine.GetScene(), settings);
    loader->requestTimeout = timeout;
    // An applied document logs "ABTest = " and a failed fetch logs "Config Loader"; waiting for
    // either lets the failure tests end too.
    finished = nettest::PumpUntil(engine, [&] { return log.Contains("ABTest = ") || log.Contains("Config Loader"); });
    engine.RunFrames(2);
  }
  // Declared before the engine, so it captures from the engine's start and is destroyed after it.
  bt::LogCapture log;
  bt::Engine engine;
  std::shared_ptr<AnalyticsRecord> record;
  Ravelin::AdsManager* ads = nullptr;
  ConfigLoader* loader = nullptr;
  bool finished = false;
};

class ConfigLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto serve = [this](const httplib::Request&, httplib::Response& res) {
      ++answer.hits;
      std::lock_guard lock(answer.mutex);
      // This waits with the answer's mutex held, so Serve would block as well until the gate opens
      // or the wait runs out; set the answer before stalling.
      if (answer.stall) stalled.Wait(10.0);
      res.status = answer.status;
      res.set_content(answer.body, answer.type.c_str());
    };
    // The path must match the one the loader builds for project_name = beamtown. Both servers
    // share one handler, so hits counts requests to either.
    http.Routes().Get("/config/beamtown/1.0.json", serve);
    https.Routes().Get("/config/beamtown/1.0.json", serve);
    http.Start();
    https.Start();
    ASSERT_TRUE(http.Listening() && https.Listening());
  }
  void Serve(const std::string& body, int status = 200, const std::string& type = "application/json") {
    std::lock_guard lock(answer.mutex);
    answer.body = body;
    answer.status = status;
    answer.type = type;
  }
  std::string Endpoint() const { return http.BaseUrl(); }

  PrefsScope prefs;
  // The gate and the answer stand before the servers and are destroyed after them, because the
  // handlers use both.
  nettest::Gate stalled;
  Answer answer;
  LocalServer http;
  LocalServer https{true};
};

TEST_F(ConfigLoaderTest, FirstLaunchStoresTheDocumentDrawsAVariantAndAppliesIt) {
  Serve(kTwoVariants);
  Launch launch(Endpoint());
  ASSERT_TRUE(launch.finished);
  EXPECT_EQ(answer.hits.load(), 1);
  EXPECT_EQ(CustomPrefs::GetString("FixedData"), kTwoVariants);
  const std::string variant = CustomPrefs::GetString("ABTest");
  ASSERT_TRUE(variant == "A" || variant == "B") << variant;
  // Either variant is a right draw, so the expected numbers follow from the stored one: for A a
  // delay of 30 in the preferences and 30.0 in the ad manager.
  const bool a = variant == "A";
  EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), a ? 30 : 90);
  EXPECT_EQ(CustomPrefs::GetInt("StartAdsFromLevelStarts"), a ? 4 : 1);
  EXPECT_EQ(CustomPrefs::GetInt("LevelForRateUs"), a ? 7 : 9);
  EXPECT_EQ(CustomPrefs::GetString("Revive"), a ? "True" : "False");
  EXPECT_EQ(launch.ads->limitInterstitialFrequency, a ? 30.0f : 90.0f);
  EXPECT_TRUE(launch.log.Contains("ABTest = " + variant));
  const bt::AnalyticsParams& props = launch.record->userProperties;
  ASSERT_FALSE(props.empty());
  // Revive must be the last property recorded, and a bool there, while the preferences hold the
  // text "True" or "False".
  EXPECT_EQ(props.back(), (std::pair<std::string, bt::AnalyticsValue>{"Revive", a}));
  EXPECT_NE(std::find(props.begin(), props.end(), std::pair<std::string, bt::AnalyticsValue>{"ABTest", variant}),
            props.end());
}

TEST_F(ConfigLoaderTest, LaterDocumentsKeepTheAssignedVariantOrClearItWhenTheListIsEmpty) {
  Serve(kTwoVariants);
  { Launch first(Endpoint()); }
  // The first launch is gone by now, but its draw remains in the preferences and is what the
  // second launch must keep.
  const std::string variant = CustomPrefs::GetString("ABTest");
  const int delay = CustomPrefs::GetInt("DelayBetweenAdsInSeconds");

  // A changed list: the stored list stands, so the installation keeps its variant's values.
  Serve(R"({"DelayBetweenAdsInSeconds":10,"ABTestConfig":[{"ABTestVariant":"C","DelayBetweenAdsInSeconds":5}]})");
  {
    Launch second(Endpoint());
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(CustomPrefs::GetString("ABTest"), variant);
    EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), delay);
    EXPECT_EQ(CustomPrefs::GetString("FixedData"), kTwoVariants);
  }
  // An empty list: the base values apply and the stored variant, not found, is cleared.
  Serve(R"({"DelayBetweenAdsInSeconds":12,"StartAdsFromLevelStarts":6,"ABTestConfig":[]})");
  Launch third(Endpoint());
  ASSERT_TRUE(third.finished);
  EXPECT_EQ(CustomPrefs::GetString("ABTest"), "");
  EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), 12);
  EXPECT_EQ(CustomPrefs::GetInt("StartAdsFromLevelStarts"), 6);
  EXPECT_EQ(CustomPrefs::GetInt("LevelForRateUs"), 5) << "a member the document lacks takes the record's initial value";
  EXPECT_EQ(third.ads->limitInterstitialFrequency, 12.0f);
}

TEST_F(ConfigLoaderTest, StoredFixedDataDecidesWhetherTheNewListIsTaken) {
  struct Case {
    const char* name;
    const char* stored;
    const char* expectedFixed;  // nullptr: the fetched document
    bool drawn;
  };
  const Case cases[] = {
      {"absent list: the new one is taken", R"({"DelayBetweenAdsInSeconds":1})", nullptr, true},
      {"empty list: it stays empty", R"({"ABTestConfig":[]})", R"({"ABTestConfig":[]})", false},
      {"unreadable: replaced", "{broken", nullptr, true},
  };
  Serve(kTwoVariants);
  for (const Case& c : cases) {
    // Each case starts from empty preferences; otherwise the variant drawn in the case before
    // would still be stored.
    prefs.Store().DeleteAll();
    CustomPrefs::SetString("FixedData", c.stored);
    Launch launch(Endpoint());
    ASSERT_TRUE(launch.finished) << c.name;
    // A replaced entry holds the fetched text unchanged. A stored empty list counts as a valid
    // list and stays, although the served document offers two variants.
    EXPECT_EQ(CustomPrefs::GetString("FixedData"), c.expectedFixed ? c.expectedFixed : kTwoVariants) << c.name;
    EXPECT_EQ(!CustomPrefs::GetString("ABTest").empty(), c.drawn) << c.name;
    EXPECT_TRUE(launch.log.Contains("ABTest = ")) << c.name << ": the document is applied";
  }
}

TEST_F(ConfigLoaderTest, NoVariantListAndNoStoredVariantSkipsTheDraw) {
  // A missing list and an empty one must act alike: no variant is stored, yet the base delay of 20
  // is applied.
  for (const char* document : {R"({"DelayBetweenAdsInSeconds":20})", R"({"DelayBetweenAdsInSeconds":20,"ABTestConfig":[]})"}) {
    prefs.Store().DeleteAll();
    Serve(document);
    Launch launch(Endpoint());
    ASSERT_TRUE(launch.finished) << document;
    EXPECT_EQ(CustomPrefs::GetString("ABTest"), "") << document;
    EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), 20) << document;
  }
}

TEST_F(ConfigLoaderTest, TheTrustedTestCaServesOverHttps) {
  const auto& certs = nettest::TestCertificates::Get();
  ASSERT_FALSE(certs.caFile.empty());
  Serve(R"({"DelayBetweenAdsInSeconds":33})");
  // The CA file is what makes this connection acceptable; the UntrustedCertificate case uses the
  // same server without it and must fail.
  Launch launch(https.BaseUrl(), certs.caFile);
  ASSERT_TRUE(launch.finished);
  EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), 33);
}

TEST_F(ConfigLoaderTest, AnEmptyEndpointFetchesNothing) {
  CustomPrefs::SetInt("DelayBetweenAdsInSeconds", 77);
  Launch launch("");
  ASSERT_TRUE(launch.finished);
  EXPECT_EQ(answer.hits.load(), 0);
  EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), 77);
  // The stored 77 does not reach the ad manager either: with nothing fetched, its limit stays 0.
  EXPECT_EQ(launch.ads->limitInterstitialFrequency, 0.0f);
}

struct FailureCase {
  const char* name;
  int status;
  std::string body;
  const char* type;
  enum class Where { Http, Closed, Untrusted, Stalled } where;
};

class ConfigLoaderFailure : public ConfigLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConfigLoaderFailure, AppliesNothingAndKeepsTheStoredValues) {
  const FailureCase& c = GetParam();
  Serve(c.body, c.status, c.type);
  // These values differ from those in the refused documents, so a wrongly applied one shows: a 404
  // whose body was used anyway would turn 77 into 1.
  CustomPrefs::SetInt("DelayBetweenAdsInSeconds", 77);
  CustomPrefs::SetInt("StartAdsFromLevelStarts", 8);
  CustomPrefs::SetString("ABTest", "A");
  CustomPrefs::SetString("FixedData", kTwoVariants);
  CustomPrefs::SetString("Revive", "True");
  std::string endpoint = Endpoint();
  int timeout = 5;
  if (c.where == FailureCase::Where::Closed) {
    // This server ends with the block, which leaves its address with nothing listening.
    LocalServer gone;
    gone.Start();
    endpoint = gone.BaseUrl();
  } else if (c.where == FailureCase::Where::Untrusted) {
    endpoint = https.BaseUrl();
  } else if (c.where == FailureCase::Where::Stalled) {
    answer.stall = true;
    // One second is well below the gate's wait of ten, so the loader gives up before the server
    // answers.
    timeout = 1;
  }
  std::optional<Launch> launch;
  launch.emplace(endpoint, "", timeout);
  // Opened before the first assertion: a failed one returns at once, and the handler would then
  // hold up the teardown until its wait ran out.
  stalled.Open();
  ASSERT_TRUE(launch->finished);
  EXPECT_TRUE(launch->log.Contains("Config Loader"));
  EXPECT_FALSE(launch->log.Contains("ABTest = "));
  EXPECT_EQ(CustomPrefs::GetInt("DelayBetweenAdsInSeconds"), 77);
  EXPECT_EQ(CustomPrefs::GetInt("StartAdsFromLevelStarts"), 8);
  EXPECT_EQ(CustomPrefs::GetString("ABTest"), "A");
  EXPECT_EQ(CustomPrefs::GetString("FixedData"), kTwoVariants);
  EXPECT_EQ(CustomPrefs::GetString("Revive"), "True");
  EXPECT_EQ(launch->ads->limitInterstitialFrequency, 0.0f);
  EXPECT_TRUE(launch->record->userProperties.empty());
  if (c.where == FailureCase::Where::Stalled) {
    EXPECT_GT(launch->engine.GetTime().FrameCount(), 10) << "frames ran on while the server kept silent";
  }
}

using W = FailureCase::Where;
// The 404 and 500 cases carry a valid document, so the status alone must refuse it. 4294967296 is
// 2^32, one more than an unsigned 32-bit number can hold. In BadVariant a single fraction, 1.5,
// inside one list entry refuses the whole document. Oversized puts kMaxDocumentBytes characters
// into one string, and the 17 bytes of JSON around them take the body over the limit.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfigLoaderFailure,
    ::testing::Values(
        FailureCase{"NotFound", 404, R"({"DelayBetweenAdsInSeconds":1})", "application/json", W::Http},
        FailureCase{"ServerError", 500, R"({"DelayBetweenAdsInSeconds":1})", "application/json", W::Http},
        FailureCase{"HtmlPage", 200, "<html><body>Welcome</body></html>", "text/html", W::Http},
        FailureCase{"DelayAsText", 200, R"({"DelayBetweenAdsInSeconds":"30"})", "application/json", W::Http},
        FailureCase{"NegativeDelay", 200, R"({"DelayBetweenAdsInSeconds":-5})", "application/json", W::Http},
        FailureCase{"DelayTooLarge", 200, R"({"DelayBetweenAdsInSeconds":4294967296})", "application/json", W::Http},
        FailureCase{"ReviveAsText", 200, R"({"Revive":"yes"})", "application/json", W::Http},
        FailureCase{"ListAsObject", 200, R"({"ABTestConfig":{}})", "application/json", W::Http},
        FailureCase{"BadVariant", 200, R"({"ABTestConfig":[{"ABTestVariant":"A","LevelForRateUs":1.5}]})",
                    "application/json", W::Http},
        FailureCase{"Oversized", 200,
                    R"({"ChestPanel":")" + std::string(ConfigLoader::kMaxDocumentBytes, 'x') + R"("})",
                    "application/json", W::Http},
        FailureCase{"ConnectionRefused", 200, "{}", "application/json", W::Closed},
        FailureCase{"NoAnswerBeforeTheTimeOut", 200, "{}", "application/json", W::Stalled},
        FailureCase{"UntrustedCertificate", 200, "{}", "application/json", W::Untrusted}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
