/*
 * Checks the game's analytics events by name, parameters and number of flushes against a recorder
 * that stands in for the services. AnaliticsManager, run in a small scene with settings and a game
 * manager, sends to both product analytics and metrics; the static MetricsEventManager calls reach
 * metrics alone. Most events are covered by two tables, whose rows hold a function that sends and
 * the parameters expected from it. The last tests run one frame to let the starter behaviours hand
 * their keys to the SDKs.
 */
#include "analytics/AnaliticsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "analytics/AttributionInit.h"
#include "analytics/MetricsEventManager.h"
#include "analytics/RecordingAnalytics.h"
#include "analytics/SetupProductAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "data/TournamentUIValuesDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"

namespace {

using Ravelin::CustomPrefs;
using Ravelin::MetricsEventManager;
using Params = bt::AnalyticsParams;

class Analytics : public ::testing::Test {
 protected:
  // No frame is run here, so the app_start event has not been sent yet. The table test depends on
  // this when it expects exactly one event in the record.
  Analytics() {
    bt::Scene& scene = engine.GetScene();
    settings = scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    analytics = scene.CreateEntity("analytics")->AddBehaviour<AnaliticsManager>();
  }

  PrefsScope prefs;
  // The settings receive a raw pointer to the catalogue. Declared before the engine, it is
  // destroyed after the engine and so outlives the behaviours in the scene.
  std::unique_ptr<StoreItemsDatabase> catalogue = MakeCatalogue(2, 1, 1);
  bt::Engine engine;
  std::shared_ptr<AnalyticsRecord> record = InstallRecordingAnalytics(engine);
  Orbitra::Settings* settings;
  GameManager* manager;
  AnaliticsManager* analytics;
};

TEST_F(Analytics, AppStartCarriesTheGemBalanceOnceWhenTheManagerStarts) {
  // Written before the first frame, because the balance is read when the manager starts.
  CustomPrefs::SetInt("Gems", 35);
  engine.Frame(0.1f);
  // The second frame shows that the event belongs to the start and is not repeated.
  engine.Frame(0.1f);
  ASSERT_EQ(record->CountOf("app_start"), 1);
  EXPECT_EQ(record->Last("app_start")->params, (Params{{"gems_get", 35}}));
  ASSERT_NE(record->LastMetric("app_start"), nullptr) << "both services";
  EXPECT_EQ(record->flushes, 1) << "flushed after the event, whatever the connection";
}

// One row of the event table. The sending is kept as a function because the rows are built before
// a test's engine and prefs exist; its setup then runs inside the test, on the fixture's objects.
struct CatalogueCase {
  const char* name;
  std::function<void(AnaliticsManager&, GameManager&)> send;
  std::string event;
  Params params;
};

/// Ends a tournament of `wins` wins; the places pay 600, 350 and 200.
std::function<void(AnaliticsManager&, GameManager&)> TournamentEndWithWins(int wins) {
  // The number of wins is captured by value, since the function runs long after this call has
  // returned. The place follows from the wins: 3 wins give place 3 and the third reward, 200,
  // while 2 wins give place 4, which lies beyond the three rewards and pays 0.
  return [wins](AnaliticsManager& a, GameManager& m) {
    m.TournamentUIValuesDatabase = std::make_unique<TournamentUIValuesDatabase>();
    m.TournamentUIValuesDatabase->RewardsForPlaces = {600, 350, 200};
    CustomPrefs::SetInt("TournamentProgress", wins);
    a.SendTournamentEnd();
  };
}

// Joins the scene of the fixture with the table's parameter, so each row gets a fresh engine,
// prefs and record.
class EventCatalogue : public Analytics, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(EventCatalogue, SendsItsParametersInOrderToBothServices) {
  engine.Service<bt::Reachability>().SetOverride(false);  // the game's events flush regardless
  GetParam().send(*analytics, *manager);
  // Stops the test if the count is wrong, because the next lines index the first element.
  ASSERT_EQ(record->product.size(), 1u);
  EXPECT_EQ(record->product[0].name, GetParam().event);
  EXPECT_EQ(record->product[0].params, GetParam().params);
  ASSERT_EQ(record->metrics.size(), 1u);
  EXPECT_EQ(record->metrics[0].name, GetParam().event);
  EXPECT_EQ(record->metrics[0].params, GetParam().params);
  EXPECT_EQ(record->flushes, 1);
}

// The rows give their values in the order in which they are sent. Some values differ from the
// arguments: star 0 is reported as rate_result 1, and a mission report without a type becomes
// "all_complite". The last line turns each name into part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, EventCatalogue,
    ::testing::Values(
        CatalogueCase{"LevelStartBeforeAnyRound", [](auto& a, auto&) { a.SendStartGame(); }, "level_start",
                      {{"level", 0}, {"mode", "standart"}, {"rank", 0}}},
        CatalogueCase{"LevelStartInTheTournament",
                      [](auto& a, auto& m) {
                        // The level is the stored count of starts, not the player's level, which
                        // is sent as the rank: 4 and 3 here. With neither set, as in the row
                        // above, both are 0.
                        CustomPrefs::SetInt("LevelStarts", 4);
                        m.IsTournament = true;
                        m.PlayerLevel = 3;
                        a.SendStartGame();
                      },
                      "level_start", {{"level", 4}, {"mode", "tournament"}, {"rank", 3}}},
        CatalogueCase{"LevelFinish",
                      [](auto& a, auto&) {
                        CustomPrefs::SetInt("LevelStarts", 2);
                        CustomPrefs::SetString("SelectedUFO", "S1");
                        // The arguments run place, score, time, result, while the event lists time
                        // before score: 410 must arrive as the score and 88 as the time. The skin
                        // name is taken from the prefs.
                        a.SendEndGame(3, 410, 88, "dead");
                      },
                      "level_finish",
                      {{"level", 2}, {"place", 3}, {"time", 88}, {"result", "dead"}, {"score", 410},
                       {"skin_name", "S1"}, {"chest_ready", true}, {"mode", "standart"}}},
        CatalogueCase{"SkinUnlock", [](auto& a, auto&) { a.SendSkinUnlock("C0", "chest"); }, "skin_unlock",
                      {{"skin_name", "C0"}, {"open_type", "chest"}}},
        CatalogueCase{"ChestRoom", [](auto& a, auto&) { a.SendChestRoomResults(3, true); }, "chest_room",
                      {{"chest_opened", 3}, {"best_reward", true}}},
        CatalogueCase{"RateUsFirstStar", [](auto& a, auto&) { a.SendRateUsResults("new_level", 0); }, "rate_us",
                      {{"show_reason", "new_level"}, {"rate_result", 1}}},
        CatalogueCase{"RankUp",
                      [](auto& a, auto& m) {
                        // The rank is not an argument; it is read from the game manager when the
                        // event is sent.
                        m.PlayerLevel = 5;
                        a.SendRankUp();
                      },
                      "rank_up", {{"rank", 5}}},
        CatalogueCase{"MissionComplete", [](auto& a, auto&) { a.SendMissionComplite(MissionType::kidnape_gems); },
                      "mission_complete", {{"mission_type", "kidnape_gems"}}},
        CatalogueCase{"AllMissionsComplete", [](auto& a, auto&) { a.SendMissionComplite(); }, "mission_complete",
                      {{"mission_type", "all_complite"}}},
        CatalogueCase{"RandomBooster", [](auto& a, auto&) { a.SendGetBooster("ads"); }, "random_booster",
                      {{"get_type", "ads"}}},
        CatalogueCase{"TournamentValueHasNoParameters",
                      [](auto& a, auto&) { a.SendTournamentValue("tournament_reset"); }, "tournament_reset", {}},
        CatalogueCase{"TournamentEndThirdPlace", TournamentEndWithWins(3), "tournament_end",
                      {{"count", 200}, {"place", 3}}},
        CatalogueCase{"TournamentEndFourthPlacePaysNothing", TournamentEndWithWins(2), "tournament_end",
                      {{"count", 0}, {"place", 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each parameter is logged as its name, a bar and its value, and a boolean is written with a
// capital, as "False".
TEST_F(Analytics, EventIsWrittenToTheLogOneLinePerParameter) {
  bt::LogCapture log;
  analytics->SendChestRoomResults(2, false);
  EXPECT_TRUE(log.Contains("chest_room"));
  EXPECT_TRUE(log.Contains("chest_opened|2"));
  EXPECT_TRUE(log.Contains("best_reward|False"));
}

TEST(Metrics, MissingInstanceIsAnErrorAndSendsNothing) {
  bt::Engine engine;
  // The false argument leaves the metrics SDK without an instance, the state this test is about.
  auto record = InstallRecordingAnalytics(engine, false);
  bt::LogCapture log;
  MetricsEventManager::AdvWatch(Ravelin::AdTypes::rewarded);
  MetricsEventManager::FinishLevel(3, true);
  MetricsEventManager::StartLevel(1);
  // Three calls but two errors: the watch and the level finish each log one, while the level start
  // drops its event silently.
  EXPECT_EQ(log.Count("the SDK has no instance"), 2u) << "the level start is the exception";
  EXPECT_TRUE(record->metrics.empty());
}

TEST(Metrics, AdReportsFlushOnlyWhenConnectedAndTheWatchNever) {
  bt::Engine engine;
  auto record = InstallRecordingAnalytics(engine);
  using namespace Ravelin;
  MetricsEventManager::AdvAvailable(AdTypes::rewarded, AdPlacementTypes::revive, AdResultTypes::success, true);
  MetricsEventManager::AdvStarted(AdTypes::rewarded, AdPlacementTypes::revive, AdResultTypes::start, true);
  EXPECT_EQ(record->flushes, 2);
  // The watch report is recorded but adds no flush, so the count stays at 2 even though the
  // connection is up.
  MetricsEventManager::AdvWatch(AdTypes::rewarded, AdPlacementTypes::revive, AdResultTypes::watched, true);
  EXPECT_EQ(record->flushes, 2);
  engine.Service<bt::Reachability>().SetOverride(false);
  MetricsEventManager::AdvAvailable(AdTypes::interstitial, AdPlacementTypes::continue_play,
                                    AdResultTypes::not_available, false);
  EXPECT_EQ(record->flushes, 2);
  MetricsEventManager::StartLevel(7);
  EXPECT_EQ(record->flushes, 3) << "the level start flushes even offline";
  // Index 3 is the offline report: the three connected ones take 0 to 2 and the level start comes
  // after it at 4. The final argument, false, is sent as connection 0.
  EXPECT_EQ(record->metrics[3].params, (Params{{"ad_type", "interstitial"},
                                               {"placement", "continue_play"},
                                               {"result", "not_available"},
                                               {"connection", 0}}));
}

// One row of the overload table. The report is a function so that it runs after the test has
// installed its recorder; the calls are static and need an instance by then.
struct MetricsCase {
  const char* name;
  std::function<void()> report;
  std::string event;
  Params params;
};

class MetricsOverloads : public ::testing::TestWithParam<MetricsCase> {};

// A fresh engine and record per row, so the single metric found must come from the overload under
// test. The empty product list shows that these calls bypass product analytics.
TEST_P(MetricsOverloads, SendOneKeyPerArgumentInOrder) {
  bt::Engine engine;
  auto record = InstallRecordingAnalytics(engine);
  GetParam().report();
  ASSERT_EQ(record->metrics.size(), 1u);
  EXPECT_EQ(record->metrics[0].name, GetParam().event);
  EXPECT_EQ(record->metrics[0].params, GetParam().params);
  EXPECT_TRUE(record->product.empty()) << "metrics only";
}

using namespace Ravelin;
// The argument types choose the overload: a second argument of 140 is a progress, while false is a
// result and becomes "lose". Progress is held between 0 and 100, so 140 gives 100 and -5 gives 0.
// Time loses its fraction without rounding, so 61.9 gives 61 and 12.5 gives 12. Arguments left out
// send no key.
INSTANTIATE_TEST_SUITE_P(
    Overloads, MetricsOverloads,
    ::testing::Values(
        MetricsCase{"WatchNetwork", [] { MetricsEventManager::AdvWatch(AdNetworkTypes::second_network); },
                    "video_ads_watch", {{"network", "second_network"}}},
        MetricsCase{"WatchTypeNetworkPlacementResult",
                    [] {
                      // The longest watch overload, which pins the order of its keys: type,
                      // network, placement, result.
                      MetricsEventManager::AdvWatch(AdTypes::banner, AdNetworkTypes::mediation_network,
                                                    AdPlacementTypes::no_placement, AdResultTypes::clicked);
                    },
                    "video_ads_watch",
                    {{"ad_type", "banner"}, {"network", "mediation_network"}, {"placement", "no_placement"},
                     {"result", "clicked"}}},
        MetricsCase{"FinishProgressIsClamped", [] { MetricsEventManager::FinishLevel(2, 140); }, "level_finish",
                    {{"level", 2}, {"progress", 100}}},
        MetricsCase{"FinishTimeIsTruncated", [] { MetricsEventManager::FinishLevel(2, false, 61.9f); },
                    "level_finish", {{"level", 2}, {"result", "lose"}, {"time", 61}}},
        MetricsCase{"FinishEverything",
                    [] { MetricsEventManager::FinishLevel(4, true, -5, 12.5f, std::string("S0")); }, "level_finish",
                    {{"level", 4}, {"result", "win"}, {"progress", 0}, {"time", 12}, {"skin_name", "S0"}}},
        MetricsCase{"SkinUnlockWithType",
                    [] { MetricsEventManager::SkinUnlock("C1", SkinUnlockTypes::random_ads); }, "skin_unlock",
                    {{"skin_name", "C1"}, {"unlock_type", "random_ads"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Starters, ProductAnalyticsAndAttributionStartFromTheirKeys) {
  PrefsScope prefs;
  bt::Engine engine;
  auto record = InstallRecordingAnalytics(engine);
  bt::Entity* e = engine.GetScene().CreateEntity("Services");
  auto* product = e->AddBehaviour<TellvanePlatform::Examples::SetupProductAnalytics>();
  // The keys are set before the frame, because the starters read them when they start.
  product->androidKey = "sample-key";
  product->otherPlatformKey = "sample-key";
  product->TEST_KEY = "sample-key";
  auto* attribution = e->AddBehaviour<AttributionInit>();
  attribution->key = "dev-key";
  attribution->appId = "town.beam.game";
  bt::LogCapture log;
  engine.Frame(0.1f);
  EXPECT_FALSE(record->productLogging);
  EXPECT_EQ(record->productKey, "sample-key") << "a sample key is used all the same";
  EXPECT_EQ(log.Count("is the SDK's sample key"), 2u);
  // The order matters: the key and the app id must be set before init. The last word of the init
  // entry is the name of the entity that holds the behaviour.
  EXPECT_EQ(record->attribution,
            (std::vector<std::string>{"key dev-key", "app town.beam.game", "init dev-key Services"}));
  // The warnings tell that a sample key is in use, but the key itself must not appear in a log
  // line.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("sample-key"), std::string::npos) << line;
}

// The key fields keep their defaults. The starter logs an error and returns without passing a key
// to the SDK, so the recorder's value is unchanged.
TEST(Starters, EmptyProductKeyLeavesTheSdkUnstarted) {
  bt::Engine engine;
  auto record = InstallRecordingAnalytics(engine);
  engine.GetScene().CreateEntity("s")->AddBehaviour<TellvanePlatform::Examples::SetupProductAnalytics>();
  bt::LogCapture log;
  engine.Frame(0.1f);
  EXPECT_TRUE(log.Contains("the API key is empty"));
  EXPECT_EQ(record->productKey, "");
}

}  // namespace
