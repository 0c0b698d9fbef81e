/*
 * Tests the manager that settles a round into gems, experience, ranks and difficulty, and the
 * score service it reports to. Stored level and experience are read when the manager starts, so
 * tests write the preferences before calling Create. SetRewardForRank then fills the pending
 * amounts and AddXP applies them, rising at most one level per call and leaving the pending
 * amounts in place. The hub, settings and recording analytics live in the fixture, which lets
 * tests watch the events sent along the way.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnaliticsManager.h"
#include "analytics/RecordingAnalytics.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/assets/Assets.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/services/GameServices.h"

namespace {

using Ravelin::CustomPrefs;

/// A 30-rank ladder with 100 XP per rank, gems everywhere except the kinds given by level.
DataRoster MakeRoster(const std::vector<std::pair<int, RankRewardType>>& kinds = {}) {
  DataRoster roster;
  roster.RanksDatabase = std::make_unique<RanksDatabase>();
  roster.RanksDatabase->Ranks.resize(RanksDatabase::kRankCount);
  for (size_t i = 0; i < roster.RanksDatabase->Ranks.size(); ++i) {
    // Needs grow by one per rank, 101 for rank 1 and 129 for rank 29, so a threshold shows which
    // rank it was read from.
    roster.RanksDatabase->Ranks[i].XpToNext = 100 + static_cast<int>(i);
    roster.RanksDatabase->Ranks[i].Number = 50;
  }
  // The level indexes the list directly and must lie within 0 to 29; for a repeated level the last
  // kind wins.
  for (auto [level, kind] : kinds) roster.RanksDatabase->Ranks[static_cast<size_t>(level)].RankRewardType = kind;
  roster.Bots_Database = std::make_unique<Bots_Database>();
  // Four rows make 3 the highest difficulty, the ceiling the difficulty test relies on.
  roster.Bots_Database->spawnChances.resize(4);
  return roster;
}

class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    // Long-lived like the manager, so a scene load keeps them.
    bt::Entity* services = engine.GetScene().CreateEntity("services");
    engine.GetScene().MarkPersistent(services);
    hub = services->AddBehaviour<EventManager>();
    settings = services->AddBehaviour<Orbitra::Settings>(catalogue.get());
    services->AddBehaviour<AnaliticsManager>();
    hub->OnGameUIStateChange.Subscribe(this, [this](GameUIState s) { states.push_back(s); });
  }
  // The list of states is destroyed before the engine, so the handler must be gone before the hub
  // can raise anything during teardown.
  ~GameManagerTest() override { hub->OnGameUIStateChange.Unsubscribe(this); }

  /// Creates the manager, runs its first frame (which loads the hard reward table), then
  /// puts in the round rewards of the tests: XP 250 / 100 / 50 and gems 30 / 20 / 10.
  GameManager* Create(DataRoster roster = MakeRoster()) {
    manager = engine.GetScene().CreateEntity("manager")->AddBehaviour<GameManager>(std::move(roster));
    engine.Frame(0.016f);
    manager->EndGameRewardsDatabase = std::make_unique<EndGameRewardsDatabase>();
    manager->EndGameRewardsDatabase->XPForEndGame = {250, 100, 50};
    manager->EndGameRewardsDatabase->GemsForEndGame = {30, 20, 10};
    return manager;
  }
  // Gives the address inside the manager's own ladder, because CurRank and NextRank are compared
  // as pointers.
  const Rank* RankOf(int level) const { return &manager->RanksDatabase->Ranks[static_cast<size_t>(level)]; }
  // Has effect only before Create, as a running manager keeps its own copy of both values.
  void StoreLevel(int level, int xp) {
    CustomPrefs::SetInt("PlayerLevel", level);
    CustomPrefs::SetInt("PlayerXP", xp);
  }

  PrefsScope prefs;
  std::unique_ptr<StoreItemsDatabase> catalogue = MakeCatalogue(2, 1, 2);
  bt::Engine engine;
  // Member initialisers run before the constructor body, so the recorder is installed before
  // AnaliticsManager is added.
  std::shared_ptr<AnalyticsRecord> analytics = InstallRecordingAnalytics(engine);
  EventManager* hub = nullptr;
  Orbitra::Settings* settings = nullptr;
  GameManager* manager = nullptr;
  std::vector<GameUIState> states;
};

TEST_F(GameManagerTest, FirstRunStartsAtLevelZeroWithRankOnesThreshold) {
  Create();
  EXPECT_EQ(manager->PlayerLevel, 0);
  EXPECT_EQ(manager->PlayerXp, 0);
  // The threshold belongs to the rank being climbed to: at level 0 it is rank 1's 101, not rank
  // 0's 100.
  EXPECT_EQ(manager->PlayerMaxXp, 101);
  EXPECT_EQ(manager->CurRank, RankOf(0));
  EXPECT_EQ(manager->NextRank, RankOf(1));
  EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, StoredTopLevelHasNoNextRankAndNeverRises) {
  StoreLevel(29, 40);
  Create();
  EXPECT_EQ(manager->CurRank, RankOf(29));
  EXPECT_EQ(manager->NextRank, nullptr);
  // Stands for no further rank and is far above what a round pays: first place adds 250 to the
  // stored 40, giving 290 without a rise.
  EXPECT_EQ(manager->PlayerMaxXp, 999999999);
  manager->SetRewardForRank(0);
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 29);
  EXPECT_EQ(manager->PlayerXp, 290) << "XP still adds at the top";
}

TEST_F(GameManagerTest, StoredLevelOutsideTheLadderIsClampedAndReported) {
  StoreLevel(45, 10);
  // Opened before Create, since the stored level is checked while the manager starts.
  bt::LogCapture log;
  Create();
  // The ladder has 30 ranks counted from 0, so 45 comes down to 29.
  EXPECT_EQ(manager->PlayerLevel, 29);
  EXPECT_TRUE(log.Contains("outside the ladder"));
}

// Places count from 0, so 0 is a win and anything else a loss; before and after are the stored
// difficulty.
struct DifficultyCase {
  int level;
  int before;
  int place;
  int after;
};

TEST_F(GameManagerTest, DifficultyMovesOnlyFromLevelThreeAndStaysInTheTable) {
  const DifficultyCase cases[] = {
      {2, 1, 0, 1}, {2, 1, 4, 1},  // below level 3 nothing changes
      {3, 1, 0, 2}, {3, 2, 1, 1},  // a win harder, a loss easier
      {3, 3, 0, 3},                // the table has 4 rows
      {7, 0, 2, 0},                // never below the first row
      {3, std::numeric_limits<int>::max(), 0, 3},  // a damaged stored counter does not wrap
  };
  for (const DifficultyCase& c : cases) {
    StoreLevel(c.level, 0);
    CustomPrefs::SetInt("Difficulty", c.before);
    Create();
    manager->SetRewardForRank(c.place);
    EXPECT_EQ(CustomPrefs::GetInt("Difficulty"), c.after) << "level " << c.level << " place " << c.place;
    EXPECT_EQ(manager->IsWin, c.place == 0);
    // The next row needs a manager that reads its own stored level, so this one is removed first
    // and the frame completes the removal.
    engine.GetScene().Destroy(&manager->GetEntity());
    engine.Frame(0.016f);
  }
}

TEST_F(GameManagerTest, SettlingPaysThePlaceAndOpensTheEndScreen) {
  Create();
  std::vector<std::string> order;
  hub->OnSetRewardsAction.Subscribe(this, [&] { order.push_back("rewards"); });
  hub->OnMissionProgressAction.Subscribe(this, [&](MissionType type, int) { order.push_back(ToString(type)); });
  manager->CollectedGems = 4;  // gems abducted during the round
  manager->SetRewardForRank(1);
  EXPECT_EQ(manager->PlayerPlace, 1);
  // Place 1 picks the second entry of each list: 20 gems on top of the 4 collected, and 100 XP.
  EXPECT_EQ(manager->CollectedGems, 24);
  EXPECT_EQ(manager->PlayerAddingXP, 100);
  // Mission progress goes out before the rewards event, and both come within the one call.
  EXPECT_EQ(order, (std::vector<std::string>{"play_games", "rewards"}));
  EXPECT_EQ(states.back(), GameUIState::endgame);

  // Set to 0 so that a payment would show: place 7 has no entry in lists of three, and both
  // amounts stay unchanged.
  manager->PlayerAddingXP = 0;
  manager->SetRewardForRank(7);  // beyond both lists
  EXPECT_EQ(manager->CollectedGems, 24);
  EXPECT_EQ(manager->PlayerAddingXP, 0);
  // The handlers refer to the local list, which ends with this test while the hub lives on in the
  // fixture.
  hub->OnSetRewardsAction.Unsubscribe(this);
  hub->OnMissionProgressAction.Unsubscribe(this);
}

TEST_F(GameManagerTest, TournamentRoundCountsInTheSeriesAndReportsItsEnd) {
  Create();
  manager->TournamentUIValuesDatabase = std::make_unique<TournamentUIValuesDatabase>();
  manager->TournamentUIValuesDatabase->RewardsForPlaces = {600, 350, 200};
  manager->IsTournament = true;
  // Three wins bring the progress to 3 without closing the series, so no event may be sent yet.
  for (int i = 0; i < 3; ++i) manager->SetRewardForRank(0);
  EXPECT_EQ(settings->TournamentProgress(), 3);
  EXPECT_EQ(analytics->Last("tournament_end"), nullptr) << "the series still runs";
  manager->SetRewardForRank(2);
  EXPECT_EQ(settings->TournamentState(), 2) << "lost with three wins";
  const auto* end = analytics->Last("tournament_end");
  ASSERT_NE(end, nullptr);
  // Place 2 takes the third reward, 200, and is reported counting from 1, as 3.
  EXPECT_EQ(end->params, (bt::AnalyticsParams{{"count", 200}, {"place", 3}}));
}

TEST_F(GameManagerTest, RoundWorthTwoLevelsRisesOnePerCall) {
  Create();
  int gems = settings->Gems();
  manager->SetRewardForRank(0);  // 250 XP, 30 gems; ranks 1 and 2 need 101 and 102
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 1);
  // 250 less rank 1's 101 leaves 149. That would also cover the 102 of rank 2, but a call stops
  // after one level.
  EXPECT_EQ(manager->PlayerXp, 149);
  EXPECT_EQ(manager->PlayerMaxXp, 102);
  EXPECT_EQ(settings->Gems(), gems + 30 + 50) << "the place's gems and rank 1's gold";
  ASSERT_NE(analytics->Last("rank_up"), nullptr);
  EXPECT_EQ(analytics->Last("rank_up")->params, (bt::AnalyticsParams{{"rank", 1}}));
  EXPECT_EQ(CustomPrefs::GetInt("PlayerLevel"), 1);
  EXPECT_EQ(CustomPrefs::GetInt("PlayerXP"), 149);

  // AddXP does not clear the pending amounts, so without these lines the next call would add 250
  // again. With them it only spends the rest: 149 - 102 = 47.
  manager->PlayerAddingXP = 0;
  manager->CollectedGems = 0;
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 2);
  EXPECT_EQ(manager->PlayerXp, 47);
}

TEST_F(GameManagerTest, RisingToTheTopLeavesNoNextRank) {
  StoreLevel(28, 0);
  Create();
  EXPECT_EQ(manager->PlayerMaxXp, 129);
  manager->PlayerAddingXP = 129;
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 29);
  EXPECT_EQ(manager->PlayerXp, 0);
  EXPECT_EQ(manager->NextRank, nullptr);
  EXPECT_EQ(manager->PlayerMaxXp, 999999999);
  // The pending 129 is added once more, but with no next rank the level holds and the experience
  // just grows.
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 29);
  EXPECT_EQ(manager->PlayerXp, 129);

  // An up-rank at the top asks for the whole top threshold; doubling it must not wrap.
  manager->UpRank();
  // Three additions of almost 1,000,000,000 come to about 3,000,000,000, past the int limit of
  // 2,147,483,647, so the third is the one that would wrap to a negative number.
  for (int i = 0; i < 3; ++i) manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 29);
  EXPECT_GT(manager->PlayerXp, 0);
}

struct RewardCase {
  RankRewardType kind;
  const char* key;
  int before;
  int after;
};

TEST_F(GameManagerTest, ReachingARankGrantsItsReward) {
  // A map rank resets the try counter, a gamemode rank sets GameMode to 1, and a bonus rank leaves
  // its key alone.
  const RewardCase cases[] = {
      {RankRewardType::map, "TryCountOnMap", 7, 0},
      {RankRewardType::gamemode, "GameMode", 0, 1},
      {RankRewardType::bonus, "TryCountOnMap", 7, 7},  // nothing
  };
  for (const RewardCase& c : cases) {
    // The previous row saved level 1; without this the next manager would start there and rise to
    // rank 2 instead.
    CustomPrefs::DeleteKey("PlayerLevel");
    CustomPrefs::SetInt(c.key, c.before);
    Create(MakeRoster({{1, c.kind}}));
    manager->PlayerAddingXP = 101;
    manager->AddXP();
    EXPECT_EQ(manager->PlayerLevel, 1);
    EXPECT_EQ(CustomPrefs::GetInt(c.key), c.after) << c.key;
    engine.GetScene().Destroy(&manager->GetEntity());
    engine.Frame(0.016f);
  }
}

TEST_F(GameManagerTest, ReachingASkinRankOpensAndSelectsARankSkin) {
  DataRoster roster = MakeRoster({{1, RankRewardType::skin}});
  // The manager looks for rank skins in its own catalogue, which must be in the roster before it
  // is moved into Create.
  roster.StoreItemsDatabase = MakeCatalogue(2, 1, 1);
  Create(std::move(roster));
  manager->PlayerAddingXP = 101;
  manager->AddXP();
  EXPECT_TRUE(manager->StoreItemsDatabase->GetUFOByName("R0")->IsOpen);
  EXPECT_EQ(CustomPrefs::GetString("SelectedUFO"), "R0");
}

TEST_F(GameManagerTest, UpRankThenAddXPRisesExactlyOneLevel) {
  StoreLevel(4, 30);
  Create();
  manager->UpRank();
  // UpRank only prepares the missing amount, 105 - 30 = 75; the level changes in AddXP, which then
  // ends at exactly 0.
  EXPECT_EQ(manager->PlayerAddingXP, 105 - 30);
  manager->AddXP();
  EXPECT_EQ(manager->PlayerLevel, 5);
  EXPECT_EQ(manager->PlayerXp, 0);
}

TEST_F(GameManagerTest, SaveReportsTheLevelOnlyWhenSignedIn) {
  StoreLevel(6, 0);
  Create();
  bt::GameServices& services = engine.Service<bt::GameServices>();
  manager->Save();
  // -1 means no score has been kept for this id, so the save made before signing in sent nothing.
  EXPECT_EQ(services.BestScore(services.LeaderboardId()), -1);
  services.SignIn(false);
  manager->Save();
  EXPECT_EQ(services.BestScore(services.LeaderboardId()), 6);
  manager->PlayerLevel = 2;
  manager->Save();
  EXPECT_EQ(services.BestScore(services.LeaderboardId()), 6) << "the leaderboard keeps the best";
}

TEST_F(GameManagerTest, GameSceneReloadClearsThePendingRewardsAndOpensTheMenu) {
  int loaded = 0;
  engine.Scenes().Register(GameManager::kGameScene, [](bt::Scene&) {});
  engine.Scenes().Register("Other", [](bt::Scene&) {});
  Create();
  hub->OnSceneLoadedAction.Subscribe(this, [&] { ++loaded; });
  manager->CollectedGems = 12;
  manager->PlayerAddingXP = 80;

  engine.Scenes().LoadSceneNow("Other");
  // Loading a different scene neither clears the pending gems nor announces a loaded game scene.
  EXPECT_EQ(manager->CollectedGems, 12);
  EXPECT_EQ(loaded, 0);

  hub->OnReloadSceneAction.Raise();
  EXPECT_EQ(manager->CollectedGems, 0) << "cleared when the restart is asked";
  // Put in between the request and the load, to show that the amounts are cleared a second time
  // when the scene arrives.
  manager->CollectedGems = 5;
  // The restart is only requested by the action; the scene itself is loaded during the following
  // frames.
  engine.RunFrames(3, 0.016f);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), GameManager::kGameScene);
  EXPECT_EQ(manager->CollectedGems, 0);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(states.back(), GameUIState::menu);
  EXPECT_EQ(GameManager::Instance(), manager) << "the manager outlives the reload";
  hub->OnSceneLoadedAction.Unsubscribe(this);
}

TEST_F(GameManagerTest, PlaysWithTheHardRewardTableFromTheAssets) {
  // Built without Create, which would replace the loaded reward table with the small one used by
  // the tests.
  manager = engine.GetScene().CreateEntity("manager")->AddBehaviour<GameManager>(MakeRoster());
  engine.Frame(0.016f);
  ASSERT_NE(manager->EndGameRewardsDatabase, nullptr);
  // Collects what goes wrong while loading, so a failed load prints its reasons.
  DataFaults faults;
  auto hard = EndGameRewardsDatabase::Load(engine.Service<bt::Assets>(), faults);
  ASSERT_NE(hard, nullptr) << faults.Text();
  EXPECT_EQ(manager->EndGameRewardsDatabase->XPForEndGame, hard->XPForEndGame);
}

TEST(GameServicesTest, LeaderboardKeepsTheBestScorePerIdFromTheSettings) {
  PrefsScope prefs;
  bt::Engine engine;
  bt::GameServices& services = engine.Service<bt::GameServices>();
  bt::Config config;
  std::string error;
  ASSERT_TRUE(config.LoadText("leaderboard_id = ranks_test\n", "test.cfg", &error)) << error;
  services.Configure(config);
  EXPECT_EQ(services.LeaderboardId(), "ranks_test");

  std::vector<bool> results;
  // Not signed in yet: the callback still runs, with false, and the score of 5 is not kept.
  services.ReportScore(5, "ranks_test", [&](bool ok) { results.push_back(ok); });
  EXPECT_FALSE(services.ShowLeaderboard("ranks_test"));
  services.SignIn(true, [&](bool ok) { results.push_back(ok); });
  // Scores of 4, 9 and 7 are accepted in turn, yet only 9 remains; the other id keeps its own best
  // of 2.
  const std::pair<const char*, int> reports[] = {{"ranks_test", 4}, {"ranks_test", 9}, {"ranks_test", 7}, {"other", 2}};
  for (auto [id, score] : reports) services.ReportScore(score, id, [&](bool ok) { results.push_back(ok); });
  // One refused report, one sign-in and four accepted reports; a lower score still answers true.
  EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, true, true}));
  EXPECT_EQ(services.BestScore("ranks_test"), 9);
  EXPECT_EQ(services.BestScore("other"), 2);
  EXPECT_EQ(bt::Preferences::Store().GetInt("GameServices.Best.ranks_test", -1), 9) << "kept in the store";
  EXPECT_TRUE(services.ShowLeaderboard("ranks_test"));
  // Only the second call counts, because the one made before signing in was refused.
  EXPECT_EQ(services.ShownCount(), 1);
}

}  // namespace
