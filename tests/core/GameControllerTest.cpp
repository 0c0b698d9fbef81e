/*
 * Plays whole rounds through the controller and checks its states, timer, endings, revive offer,
 * booster pool and choice of skin. The fixture builds the scene and steps one frame, which readies
 * the round; Start then sets the length and raises the start action on the hub. From there the
 * tests drive the round with hub actions, direct calls and frames of a quarter second, and read
 * the outcome from the controller, the preferences, the recorded events and the analytics.
 * Starting already takes one step off the timer, so the times expected below are one step shorter
 * than the frames alone suggest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "boosters/Bonus.h"
#include "bots/SpawnPlayers.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "game/GameRoundParts.h"
#include "hud/LeaderboardLogic.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Logic.h"
#include "ufo/UFO_NameIndicator_Logic.h"
#include "world/Chunks_Generator.h"

namespace {

using Ravelin::CustomPrefs;

constexpr float kDt = 0.25f;  // exact in binary, so the countdown has no drift

// A booster pick-up template of the given kind, with its indicator.
bt::Template Booster(BonusType type, const std::string& name) {
  // The kind is captured by value, because the template is built long after the caller's loop
  // variable is gone.
  return bt::Template{name, [type](bt::Entity& e) {
                        Bonus* bonus = e.AddBehaviour<Bonus>();
                        bonus->BonusType = type;
                        bonus->Indicator = e.AddBehaviour<BonusUIIndicator>();
                      }};
}

// Records the controller's call; it hears no hub action, so these rounds end as the controller
// alone ends them.
struct RecordingBoard : LeaderboardLogic {
  // Points at the list that the recording tags write to as well, so the order of calls between the
  // two can be checked.
  std::vector<std::string>* log = nullptr;
  void OnEnable() override {}
  void StartUpdateLeaderBoard() override { log->push_back("board"); }
};
struct RecordingTags : UFO_NameIndicator_Logic {
  std::vector<std::string>* log = nullptr;
  void SpawnIndicators(const std::vector<LeaderBoardItem>& items) override {
    log->push_back("tags " + std::to_string(items.size()));
  }
};

// Brings a controller to the Ready state with all it needs: hub, manager, booster pool, settings,
// skins, spawner, board and name tags. What the controller announces is collected in the members
// at the bottom, from the first frame on.
class Round : public ::testing::Test {
 protected:
  Round() : catalogue(MakeCatalogue(3, 1, 1)) {
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    manager->BonusDatabase = std::make_unique<BonusDatabase>();
    // The size kind is listed twice, so a test can tell placing each match from placing just one.
    for (auto [type, name] : {std::pair{BonusType::speed, "speed"}, {BonusType::size, "size"},
                              {BonusType::key, "key"}, {BonusType::size, "size2"}})
      manager->BonusDatabase->AllBonuses.push_back({type, Booster(type, name)});
    settings = scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
    bt::Entity* roundEntity = scene.CreateEntity("round");
    round = roundEntity->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    round->m_shopData = catalogue.get();
    round->spawnPlayers = roundEntity->AddBehaviour<SpawnPlayers>();
    auto* board = roundEntity->AddBehaviour<RecordingBoard>();
    board->log = &calls;
    // Four empty entries, whose number comes back as "tags 4" when the tags are spawned.
    board->AllLeaderBoardItems.resize(4);
    round->leaderboardLogic = board;
    auto* tags = roundEntity->AddBehaviour<RecordingTags>();
    tags->log = &calls;
    round->ufoIndicators = tags;
    // Subscribed before the first frame, or the change to Ready would go unrecorded.
    hub->OnGameStateChange.Subscribe(this, [this](GameState s) { states.push_back(s); });
    hub->OnEndGameAction.Subscribe(this, [this] { ++ends; });
    hub->OnShowRivivePanelAction.Subscribe(this, [this] { ++reviveOffers; });
    round->RoundTimeChange.Subscribe(this, [this](float left) { reported.push_back(left); });
    engine.Frame(kDt);  // starts everything: the round is readied
  }

  /// Starts a round of `seconds`; the first step of the timer runs at once.
  void Start(float seconds) {
    // Set only now because the controller takes the length from the map when it starts, which
    // would overwrite an earlier value.
    round->RoundTimeStart = seconds;
    hub->OnGameStartedAction.Raise();
  }

  PrefsScope prefs;
  // Declared before the engine, so it outlives the settings and the controller, which hold plain
  // pointers to it.
  std::unique_ptr<StoreItemsDatabase> catalogue;
  bt::Engine engine;
  EventManager* hub;
  GameManager* manager;
  Orbitra::Settings* settings;
  RoundServices services{engine};
  ScriptedAdNetwork* ads = services.network;
  std::shared_ptr<AnalyticsRecord> analytics = services.analytics;
  GameController* round;
  std::vector<std::string> calls;
  std::vector<GameState> states;
  std::vector<float> reported;
  int ends = 0;
  int reviveOffers = 0;
};

// Builds its own scene instead of using the fixture, since the map's time must be in place before
// the controller's first frame.
TEST(RoundLength, ComesFromTheMapBeingPlayed) {
  PrefsScope prefs;
  bt::Engine engine;
  engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  Chunks_Generator::ChunksSet.RoundTime = 95.0f;
  auto* round = engine.GetScene().CreateEntity("round")->AddBehaviour<GameController>();
  round->Parts = &GameRoundParts::Instance();
  engine.Frame(kDt);
  EXPECT_EQ(round->RoundTimeStart, 95.0f);
  // The map set is static and would pass its 95 seconds on to later tests.
  Chunks_Generator::ChunksSet = ChunksSet{};
}

TEST_F(Round, ReadiesThenStarts) {
  EXPECT_EQ(round->GameState(), GameState::Ready);
  EXPECT_FALSE(settings->HasKey) << "readying clears the chest flag";
  CustomPrefs::SetInt("TryCountOnMap", 2);
  Start(30.0f);
  EXPECT_EQ(round->GameState(), GameState::Start);
  EXPECT_EQ(states, (std::vector<GameState>{GameState::Ready, GameState::Start}));
  EXPECT_EQ(CustomPrefs::GetInt("LevelStarts"), 1);
  EXPECT_EQ(CustomPrefs::GetInt("TryCountOnMap"), 3);
  ASSERT_NE(analytics->Last("level_start"), nullptr);
  EXPECT_EQ(std::get<int>(AnalyticsRecord::Param(*analytics->Last("level_start"), "level")), 1);
  // The first step is taken inside the start itself: 30 - 0.25 = 29.75 before any frame has run.
  EXPECT_EQ(round->RoundTime(), 30.0f - kDt);
  EXPECT_TRUE(calls.empty()) << "the board waits for the bots, placed at the ends of frames";
  engine.Frame(kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"board", "tags 4"})) << "board first, then the tags";
}

// One more than the largest int would overflow, which is undefined for signed numbers, so both
// counters must stay where they are.
TEST_F(Round, StartCountersHoldAtTheirLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  CustomPrefs::SetInt("TryCountOnMap", kMax);
  CustomPrefs::SetInt("LevelStarts", kMax);
  Start(30.0f);
  EXPECT_EQ(CustomPrefs::GetInt("TryCountOnMap"), kMax);
  EXPECT_EQ(CustomPrefs::GetInt("LevelStarts"), kMax);
}

TEST_F(Round, TimeOutEndsOnTheFrameAfterZero) {
  CustomPrefs::SetInt("Keys", 0);
  Start(1.0f);
  // The start leaves 0.75 of the one second, and three frames bring it to 0.5, 0.25 and 0.
  // Reaching zero does not end the round yet; the next frame does.
  engine.RunFrames(3, kDt);
  EXPECT_EQ(round->RoundTime(), 0.0f);
  EXPECT_FALSE(round->IsGameFinished());
  // The place and the score become known only during the announcement of the end. The analytics
  // event must therefore read them afterwards, which is why 2 and 340 are expected in it.
  hub->OnEndGameAction.Subscribe(this, [this] {  // the leaderboard settles place and score here
    round->PlayerPlace = 2;
    round->PlayerScore = 340;
  });
  engine.Frame(kDt);
  EXPECT_TRUE(round->IsGameFinished());
  EXPECT_EQ(round->GameResult, "time_out");
  EXPECT_FALSE(round->IsPlayerLose);
  EXPECT_EQ(round->GameState(), GameState::End);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(CustomPrefs::GetInt("Keys"), 1) << "one key for the round survived";
  EXPECT_EQ(analytics->Last("level_finish"), nullptr) << "reported 0.15 s later";

  // This frame of 0.25 s is longer than the delay of 0.15 s, so the event has to be out after it.
  engine.Frame(kDt);
  const auto* finish = analytics->Last("level_finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(std::get<int>(AnalyticsRecord::Param(*finish, "place")), 2);
  EXPECT_EQ(std::get<int>(AnalyticsRecord::Param(*finish, "score")), 340);
  EXPECT_EQ(std::get<int>(AnalyticsRecord::Param(*finish, "time")), 1);
  EXPECT_EQ(std::get<std::string>(AnalyticsRecord::Param(*finish, "result")), "time_out");
  EXPECT_EQ(round->RoundTimeStart, 1.0f) << "replaced by the time played";

  round->ForceEndGame(true);  // a late abduction changes nothing
  engine.RunFrames(2, kDt);
  EXPECT_EQ(round->GameResult, "time_out");
  EXPECT_EQ(ends, 1);
}

// A listener of the end (the leaderboard seeing fewer than two saucers) may ask for an end
// again while the time-out is being announced: the round still ends once, as a time-out.
TEST_F(Round, EndRequestedWhileTheTimeOutIsAnnouncedIsIgnored) {
  CustomPrefs::SetInt("Keys", 0);
  // One listener asks again on the change to End and the other on the end action, so both moments
  // of the announcement are covered. A request that got through would change the result to
  // "kill_all" and pay a second key.
  hub->OnGameStateChange.Subscribe(this, [this](GameState s) {
    if (s == GameState::End) round->ForceEndGame(false);
  });
  hub->OnEndGameAction.Subscribe(this, [this] { round->ForceEndGame(false); });
  Start(0.5f);
  // The start and the first frame use up the 0.5 s and the second frame ends the round. The other
  // two would show a second end.
  engine.RunFrames(4, kDt);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(round->GameResult, "time_out");
  EXPECT_EQ(CustomPrefs::GetInt("Keys"), 1) << "one key, not one per end";
}

TEST_F(Round, SecondStartIsIgnored) {
  Start(30.0f);
  // Created after the first start, so the message found can only come from the second one.
  bt::LogCapture log;
  hub->OnGameStartedAction.Raise();
  engine.RunFrames(2, kDt);
  EXPECT_TRUE(log.Contains("already started"));
  EXPECT_EQ(CustomPrefs::GetInt("LevelStarts"), 1);
  EXPECT_EQ(CustomPrefs::GetInt("TryCountOnMap"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "board"), 1) << "bots are spawned once";
  // One step at the start and one in each of the two frames: 30 - 0.75 = 29.25. A second timer
  // would have taken off more.
  EXPECT_EQ(round->RoundTime(), 30.0f - 3 * kDt) << "one timer counts the round down";
}

struct AbductionCase {
  const char* what;
  float roundLength;  // the first timer step takes kDt off at once
  bool adReady;
  bool offered;
};

class Abduction : public Round, public ::testing::WithParamInterface<AbductionCase> {};

TEST_P(Abduction, OffersTheReviveOrEndsTheRound) {
  CustomPrefs::SetInt("Keys", 0);
  ads->rewardedReady = GetParam().adReady;
  Start(GetParam().roundLength);
  // No frame follows: the controller decides during this call, with the time that the start has
  // left.
  hub->OnPlayerWasEatedAction.Raise();
  if (GetParam().offered) {
    EXPECT_EQ(reviveOffers, 1);
    // While the offer stands the round is neither lost nor ended; the player's answer decides.
    EXPECT_FALSE(round->IsGameFinished());
  } else {
    EXPECT_EQ(reviveOffers, 0);
    EXPECT_TRUE(round->IsGameFinished());
    EXPECT_EQ(round->GameResult, "dead");
    EXPECT_TRUE(round->IsPlayerLose);
    EXPECT_FALSE(manager->IsWin);
    EXPECT_EQ(CustomPrefs::GetInt("Keys"), 0) << "no key for a lost round";
    EXPECT_EQ(ends, 1);
  }
}

// The offer needs strictly more than ten seconds after the first step: 10.5 - 0.25 = 10.25 is
// enough, while 10.25 - 0.25 = 10 is not. In the third case the time would do, but there is no
// advertisement to pay for the revive.
INSTANTIATE_TEST_SUITE_P(
    Cases, Abduction,
    ::testing::Values(AbductionCase{"MoreThanTenSecondsLeft", 10.5f, true, true},
                      AbductionCase{"ExactlyTenSecondsLeft", 10.0f + kDt, true, false},
                      AbductionCase{"NoAdvertisementReady", 60.0f, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Round, ReviveIsOfferedOnlyOnce) {
  ads->rewardedReady = true;
  Start(60.0f);
  hub->OnPlayerWasEatedAction.Raise();
  EXPECT_EQ(reviveOffers, 1);
  hub->OnPlayerRespawnAction.Raise();  // watched: the round goes on
  engine.RunFrames(4, kDt);
  EXPECT_FALSE(round->IsGameFinished());
  // About 58 seconds are left and the advertisement is still ready, so only the offer already made
  // can explain why none follows.
  hub->OnPlayerWasEatedAction.Raise();
  EXPECT_EQ(reviveOffers, 1);
  EXPECT_EQ(round->GameResult, "dead");
}

TEST_F(Round, LastRivalGoneEndsWithKillAll) {
  CustomPrefs::SetInt("Keys", 0);
  Start(30.0f);
  engine.RunFrames(2, kDt);
  // False means that the player did not lose. The round then counts as won and earns a key, as a
  // time-out does.
  round->ForceEndGame(false);
  EXPECT_EQ(round->GameResult, "kill_all");
  EXPECT_FALSE(round->IsPlayerLose);
  EXPECT_TRUE(manager->IsWin);
  EXPECT_EQ(CustomPrefs::GetInt("Keys"), 1);
  float left = round->RoundTime();
  reported.clear();
  // Three frames are enough both to show that the timer stands still and to let the delayed
  // analytics event go out.
  engine.RunFrames(3, kDt);
  EXPECT_EQ(round->RoundTime(), left) << "the timer routine has stopped";
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(ends, 1);
  const auto* finish = analytics->Last("level_finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(std::get<int>(AnalyticsRecord::Param(*finish, "time")), 1) << "0.75 s played rounds to 1";
}

TEST_F(Round, PauseKeepsTheRoundTime) {
  Start(30.0f);
  engine.Frame(kDt);
  hub->OnGamePauseAction.Raise(true);
  EXPECT_EQ(engine.GetTime().TimeScale(), 0.0f);
  float left = round->RoundTime();
  reported.clear();
  // With a time scale of 0 each frame lasts no game time, so the timer keeps running and reporting
  // but takes nothing off.
  engine.RunFrames(5, kDt);
  EXPECT_EQ(round->RoundTime(), left);
  EXPECT_EQ(reported, std::vector<float>(5, left)) << "the same value is reported every frame";
  hub->OnGamePauseAction.Raise(false);
  EXPECT_EQ(engine.GetTime().TimeScale(), 1.0f);
  engine.Frame(kDt);
  EXPECT_EQ(round->RoundTime(), left - kDt);
}

TEST_F(Round, PoolHandsOutEveryBoosterOnce) {
  std::vector<bt::Entity*> handed;
  // An empty pool gives null, which ends the loop.
  while (bt::Entity* b = round->GetAviableBonus()) {
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_TRUE(b->GetBehaviour<Bonus>()->Indicator->IsShown());
    // Boosters are handed out far below the map, and whoever takes one has to place it.
    EXPECT_EQ(b->Position().y, -1000.0f);
    handed.push_back(b);
  }
  ASSERT_EQ(handed.size(), 4u);
  std::vector<std::string> names;
  for (bt::Entity* b : handed) names.push_back(b->Name());
  // Sorted because the order in which the pool hands them out is not part of the check.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"key", "size", "size2", "speed"}));

  bt::Entity* holder = engine.GetScene().CreateEntity("spot");
  // The new parent and the scale imitate use on the map; the return has to undo both, or the next
  // user would inherit them.
  handed[0]->SetParent(holder);
  handed[0]->SetLocalScale(bt::Vector3(3, 3, 3));
  round->ReturnBonus(handed[0]);
  EXPECT_FALSE(handed[0]->ActiveSelf());
  EXPECT_EQ(handed[0]->Parent(), nullptr);
  EXPECT_EQ(handed[0]->LocalScale().x, 1.0f);
  EXPECT_FALSE(handed[0]->GetBehaviour<Bonus>()->Indicator->IsShown());
  // The pool was empty before the return, so the next booster handed out must be this very one.
  EXPECT_EQ(round->GetAviableBonus(), handed[0]);
}

TEST_F(Round, EndOfRoundDestroysThePool) {
  // A reference that turns false once its entity is destroyed, so it shows whether the booster
  // survived the end of the round.
  bt::Ref<bt::Entity> out = round->GetAviableBonus();
  Start(30.0f);
  round->ForceEndGame(false);
  engine.Frame(kDt);
  EXPECT_TRUE(out) << "a booster on the map is not the pool's";
  // The three boosters still in the pool are gone, and null is returned instead of a destroyed
  // entity.
  EXPECT_EQ(round->GetAviableBonus(), nullptr);
}

TEST_F(Round, MenuBoosterIsPlacedAtThePlayerAndTheLastOneKept) {
  bt::Entity* player = engine.GetScene().CreateEntity("player");
  // The height of 7 differs from the ground, so the checks below show that only x and z are taken
  // from the player and y is set to 0.
  player->SetPosition(bt::Vector3(12, 7, -4));
  round->SetPlayer(player);
  hub->OnAddStartBonusAction.Raise(BonusType::size);
  ASSERT_TRUE(round->SpawnedPlayerBooster);
  EXPECT_EQ(round->SpawnedPlayerBooster->Name(), "size2");
  bt::Vector3 at = round->SpawnedPlayerBooster->Position();
  EXPECT_EQ(at.x, 12.0f);
  EXPECT_EQ(at.y, 0.0f);
  EXPECT_EQ(at.z, -4.0f);
  // The controller keeps a reference only to the last booster placed, so the first one has to be
  // looked for in the scene by name and height.
  int sized = 0;
  for (auto& e : engine.GetScene().Entities())
    if (e->Name() == "size" && e->Position().y == 0.0f) ++sized;
  EXPECT_EQ(sized, 1) << "both size boosters are placed";
}

TEST_F(Round, SelectedSkinReplacesTheModel) {
  // UFO_Logic is what marks a child as the model: the old model carries it and the body does not,
  // so only the first may be replaced.
  for (StoreUFO* skin : catalogue->AllUFOList)
    skin->Template.build = [](bt::Entity& e) { e.AddBehaviour<UFO_Logic>(); };
  bt::Entity* player = engine.GetScene().CreateEntity("player");
  bt::Ref<bt::Entity> body = engine.GetScene().CreateEntity("body", player);
  bt::Ref<bt::Entity> oldModel = engine.GetScene().CreateEntity("default model", player);
  oldModel->AddBehaviour<UFO_Logic>();
  round->SetPlayer(player);

  CustomPrefs::SetString("SelectedUFO", "S2");
  round->SetSelectedUFO();
  // The old model disappears with this frame, so the children are counted after it.
  engine.Frame(kDt);
  EXPECT_FALSE(oldModel);
  EXPECT_TRUE(body) << "only the model goes";
  ASSERT_EQ(player->ChildCount(), 2);
  // The new model is added behind the body, which moves up to index 0 once the old model is gone.
  EXPECT_EQ(player->Child(1)->Name(), "model_S2");

  CustomPrefs::SetString("SelectedUFO", "no such skin");
  round->SetSelectedUFO();
  engine.Frame(kDt);
  ASSERT_EQ(player->ChildCount(), 2);
  EXPECT_EQ(player->Child(1)->Name(), "model_S0") << "an unknown name gives the starter";

  CustomPrefs::DeleteKey("SelectedUFO");
  // Here the manager's only skin is S1, while the catalogue given to the controller starts with
  // S0, so the name of the model tells which of the two was asked.
  manager->StoreItemsDatabase = MakeCatalogue(1, 0, 0);
  manager->StoreItemsDatabase->AllUfos[0].StoreUfos[0].Name = "S1";
  manager->StoreItemsDatabase->SetBaseValues();
  round->SetSelectedUFO();
  engine.Frame(kDt);
  EXPECT_EQ(player->Child(1)->Name(), "model_S1") << "no choice yet: the manager's first skin";
}

// A disabled controller must drop its hub subscription, so the start action leaves the round in
// the Ready state.
TEST_F(Round, DisabledControllerHearsNoMore) {
  round->SetEnabled(false);
  hub->OnGameStartedAction.Raise();
  EXPECT_EQ(round->GameState(), GameState::Ready);
}

}  // namespace
