/*
 * Runs the bot and player spawner in a small engine scene and checks who is placed where, under
 * which name and at which difficulty. The Spawning struct builds the scene and steps one frame, in
 * which the player is placed; a test then asks for the bots with SpawnBots and steps further
 * frames, because they arrive over time. The map set and the dictionary are static, so they have
 * to be put back after use. The tests at the end leave the spawner aside and move saucers on and
 * off a trigger to see when a respawn point counts as taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "BotWorld.h"
#include "bots/SpawnPlayers.h"
#include "core/CustomPrefs.h"
#include "core/PrefKeys.h"
#include "core/PrefsScope.h"
#include "data/LocalizedTexts.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "game/GameSceneSetup.h"
#include "world/Chunks_Generator.h"
#include "world/RespawnPoint_Logic.h"

namespace {

namespace fs = std::filesystem;
using bt::Vector3;
using Ravelin::CustomPrefs;

// A round controller with its spawner, plain saucer templates, `pointCount` respawn points
// along x (10, 20, ...) and the map set asking for `bots` bots.
struct Spawning {
  // Members are destroyed in reverse order, so the engine and its scene go first, while the log
  // capture and the preference scope still exist.
  PrefsScope prefs;
  bt::LogCapture log;
  bt::Engine engine{5};
  EventManager* hub = nullptr;
  GameManager* manager = nullptr;
  SpawnPlayers* spawner = nullptr;

  Spawning(int pointCount, int bots) {
    bt::Scene& s = engine.GetScene();
    hub = s.CreateEntity("Hub")->AddBehaviour<EventManager>();
    manager = s.CreateEntity("GameManager")->AddBehaviour<GameManager>();
    manager->Bots_Database = bottest::TestBots();
    // Has to be set before the frame below: the spawner works out its bot count when it starts,
    // and the tests read count without another step.
    Chunks_Generator::ChunksSet.BotsCount = bots;
    spawner = GameSceneSetup::AddRoundController(s, *manager).GetBehaviour<SpawnPlayers>();
    spawner->playerTemplate = {"Player", [](bt::Entity&) {}};
    spawner->botTemplate = {"Bot", [](bt::Entity&) {}};
    for (int i = 0; i < pointCount; ++i) {
      bt::Entity* p = s.CreateEntity("Respawn");
      // The first point lies at x = 10, not 0, so a saucer at the origin can only mean that no
      // point was used.
      p->SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
      p->AddBehaviour<RespawnPoint_Logic>();
    }
    engine.Frame(0.02f);  // the spawner places the player when it starts
  }
  // The map set is static and would carry this bot count into the next test. Resetting it in the
  // destructor also covers a test that an ASSERT leaves early.
  ~Spawning() { Chunks_Generator::ChunksSet = ChunksSet{}; }
};

// The saucer carries the name the settings show: the stored one, else "Player" translated.
TEST(SpawnPlayers, PlayerIsNamedAsTheSettingsShowIt) {
  // Filled before the world is built, because the player gets its name during the constructor's
  // frame.
  LocalizedTexts::CurrentDictionary = {{"Player", "Spieler"}};
  {
    Spawning w(2, 0);
    EXPECT_EQ(w.spawner->PlayerSaucer()->Name(), "Spieler");
  }
  {
    Spawning w(2, 0);
    CustomPrefs::Set(PrefKeys::PlayerName, std::string("Ada"));
    w.hub->OnPlayerNameChange.Raise();
    EXPECT_EQ(w.spawner->PlayerSaucer()->Name(), "Ada");
  }
  LocalizedTexts::CurrentDictionary.clear();
}

// Six points and seven wanted bots: the player takes one point, so the spawner must cut the bots
// to the five that remain.
TEST(SpawnPlayers, PlayerOnARandomPointThenOneBotPerFrameOnTheOthersInOrder) {
  Spawning w(6, 7);
  bt::Entity* player = w.spawner->PlayerSaucer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name(), "Player") << "named after the preference, default Player";
  EXPECT_EQ(w.spawner->count, 5) << "seven wanted, five points left";
  int frames = 0;
  bool called = false;
  w.spawner->SpawnBots([&] { called = true; });
  EXPECT_EQ(w.spawner->index, 1) << "the first bot at once";
  // The limit of 20 frames makes a callback that does not come fail the checks below instead of
  // hanging the run.
  while (!called && frames < 20) {
    w.engine.Frame(0.02f);
    ++frames;
    EXPECT_LE(w.spawner->index, frames + 1) << "at most one bot per frame";
  }
  // With k = 5 bots the callback comes on the sixth frame, even though the first bot was placed
  // inside the SpawnBots call.
  EXPECT_EQ(frames, 6) << "k + 1 end-of-frame waits";
  ASSERT_EQ(w.spawner->Bots().size(), 5u);
  float lastX = 0;
  std::set<std::string> names;
  for (const auto& bot : w.spawner->Bots()) {
    ASSERT_TRUE(bot->saucer);
    float x = bot->saucer->Position().x;
    EXPECT_GT(x, lastX) << "registration order";
    EXPECT_NE(x, player->Position().x) << "not on the player's point";
    lastX = x;
    EXPECT_EQ(bot->saucer->Name(), bot->name);
    names.insert(bot->name);
  }
  EXPECT_EQ(names.size(), 5u) << "names do not repeat";
  EXPECT_EQ(w.spawner->SaucersAtStart(), 6);
}

TEST(SpawnPlayers, NoFreePointPutsThePlayerAtTheCentreWithoutBots) {
  Spawning w(0, 3);
  ASSERT_NE(w.spawner->PlayerSaucer(), nullptr);
  EXPECT_EQ(w.spawner->PlayerSaucer()->Position(), Vector3::Zero()) << "no town: its centre is the origin";
  EXPECT_TRUE(w.log.Contains("no free respawn point"));
  // The callback must come even with no bot to place, or a caller waiting for it would never go
  // on.
  bool called = false;
  w.spawner->SpawnBots([&] { called = true; });
  w.engine.Frame(0.02f);
  EXPECT_TRUE(called) << "after one end-of-frame wait";
  EXPECT_TRUE(w.spawner->Bots().empty());
}

TEST(SpawnPlayers, RenamingThePlayerRenamesItsSaucerAtOnce) {
  Spawning w(2, 0);
  // Writes the key as a literal where the naming test uses PrefKeys, so the stored name of the key
  // is pinned as well.
  CustomPrefs::SetString("PlayerName", "Zed");
  w.hub->OnPlayerNameChange.Raise();
  EXPECT_EQ(w.spawner->PlayerSaucer()->Name(), "Zed");
}

// The rows become the weight table of the chosen mode, and stored goes into the preference that
// selects a row of it.
struct DifficultyCase {
  const char* name;
  std::vector<SpawnChance> rows;
  int stored;
  bool tournament;
  double easy, medium, hard;  // expected shares
};

class Difficulty : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(Difficulty, FollowsTheWeightsOfTheStoredRow) {
  const DifficultyCase& c = GetParam();
  Spawning w(1, 0);
  w.manager->IsTournament = c.tournament;
  if (c.tournament) {
    w.manager->Bots_Database->SpawnChancesForTournament = c.rows;
    CustomPrefs::SetInt("TournamentProgress", c.stored);
  } else {
    w.manager->Bots_Database->spawnChances = c.rows;
    CustomPrefs::SetInt("Difficulty", c.stored);
  }
  constexpr int kDraws = 3000;
  int counts[3] = {0, 0, 0};
  // The enum value is the array index, so easy, medium and hard must keep the values 0, 1 and 2.
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<int>(w.spawner->GetDifficulty())];
  // For a share of 0.5 the standard deviation over 3000 draws is about 0.009, so a tolerance of
  // 0.04 leaves more than four of them for chance.
  EXPECT_NEAR(counts[0] / double(kDraws), c.easy, 0.04);
  EXPECT_NEAR(counts[1] / double(kDraws), c.medium, 0.04);
  EXPECT_NEAR(counts[2] / double(kDraws), c.hard, 0.04);
}

// Each row allows a single difficulty, so the result tells which row was read: the first gives
// only easy, the second only hard.
const std::vector<SpawnChance> kEasyThenHard{{1, 0, 0}, {0, 0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Bots, Difficulty,
    ::testing::Values(DifficultyCase{"Weights50_30_20", {{50, 30, 20}}, 0, false, 0.5, 0.3, 0.2},
                      DifficultyCase{"NoWeightsGiveEasy", {{0, 0, 0}}, 0, false, 1, 0, 0},
                      DifficultyCase{"RowAboveTheTableTakesTheLast", kEasyThenHard, 99, false, 0, 0, 1},
                      DifficultyCase{"RowBelowTheTableTakesTheFirst", kEasyThenHard, -5, false, 1, 0, 0},
                      DifficultyCase{"TournamentRowByProgress", kEasyThenHard, 1, true, 0, 0, 1},
                      DifficultyCase{"TournamentProgressClamped", kEasyThenHard, 7, true, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Bot names from a resource of our own in a scratch assets folder.
class BotNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so tests of this fixture running side by side do not
    // overwrite each other's names.
    folder = fs::temp_directory_path() /
             ("bt_names_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder / "text");
  }
  void TearDown() override { fs::remove_all(folder); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // spawner reads it.
  void Write(const std::string& text) { std::ofstream(folder / "text" / "BotNames") << text; }
  // Call it before the first name is asked for.
  void Use(Spawning& w) { w.engine.Service<bt::Assets>().SetRoot(folder.string()); }
  fs::path folder;
};

TEST_F(BotNames, SplitAtCommasAndLineFeedsWithoutRepeatsUntilUsedUp) {
  // The blank after the comma must be trimmed and the last line feed must not yield an empty name.
  Write("Ann, Bo\nCy\n");
  Spawning w(1, 0);
  Use(w);
  std::set<std::string> first{w.spawner->GetName(), w.spawner->GetName(), w.spawner->GetName()};
  EXPECT_EQ(first, (std::set<std::string>{"Ann", "Bo", "Cy"}));
  EXPECT_EQ(first.count(w.spawner->GetName()), 1u) << "a fourth bot starts a fresh copy";
}

TEST_F(BotNames, NoNamesNumberTheBotsAndSaySo) {
  // Each piece between these separators is empty once trimmed, so the file exists but gives no
  // name.
  Write(" ,\n\n");
  Spawning w(3, 2);
  Use(w);
  w.spawner->SpawnBots({});
  w.engine.RunFrames(3, 0.02f);
  ASSERT_EQ(w.spawner->Bots().size(), 2u);
  EXPECT_EQ(w.spawner->Bots()[0]->name, "Bot 1");
  EXPECT_EQ(w.spawner->Bots()[1]->name, "Bot 2");
  EXPECT_TRUE(w.log.Contains("holds no bot names"));
}

// Two saucers on one respawn point: it stays taken until the last one leaves.
TEST(RespawnPoint, StaysTakenUntilItsLastSaucerLeaves) {
  ufotest::UfoWorld w;
  bt::Entity* point = w.engine.GetScene().CreateEntity("Respawn");
  point->SetTag("Respawn");
  auto* trigger = point->AddBehaviour<bt::SphereCollider>();
  trigger->SetRadius(3.0f);
  trigger->SetIsTrigger(true);
  auto* logic = point->AddBehaviour<RespawnPoint_Logic>();
  bt::Entity* a = w.Saucer(true, 1, {0, 0, 0});
  bt::Entity* b = w.Saucer(false, 1, {0, 0, 0});
  // Movement is switched off first, so the saucer stays where the test puts it.
  auto place = [&](bt::Entity* e, Vector3 at) {
    e->GetBehaviour<Player_Move>()->SetEnabled(false);
    e->SetPosition(at);
  };
  place(a, {0, 1, 0});
  place(b, {0, 1, 0});
  w.Run(2);
  EXPECT_FALSE(logic->Active);
  // A point that merely cleared a flag on the first exit would turn free here; it has to keep
  // track of both saucers.
  place(a, {100, 1, 0});
  w.Run(2);
  EXPECT_FALSE(logic->Active) << "the second saucer still stands on it";
  place(b, {-100, 1, 0});
  w.Run(2);
  EXPECT_TRUE(logic->Active);
}

// A moving body that is not a saucer (a car, a person, a lifted prop) leaves the point free.
TEST(RespawnPoint, OnlyASaucerTakesIt) {
  ufotest::UfoWorld w;
  bt::Entity* point = w.engine.GetScene().CreateEntity("Respawn");
  auto* trigger = point->AddBehaviour<bt::SphereCollider>();
  trigger->SetRadius(3.0f);
  trigger->SetIsTrigger(true);
  auto* logic = point->AddBehaviour<RespawnPoint_Logic>();
  bt::Entity* car = w.Item(AbductedItemType::simple, 1, {0, 1, 0});
  // Without gravity the body stays at y = 1, inside the trigger of radius 3.
  car->AddBehaviour<bt::Rigidbody>()->SetUseGravity(false);
  w.Run(2);
  EXPECT_TRUE(logic->Active);
  // The counter-check: a saucer at the same spot does take the point, so the trigger works and the
  // result above was not empty.
  bt::Entity* bot = w.Saucer(false, 1, {0, 1, 0});
  bot->GetBehaviour<Player_Move>()->SetEnabled(false);
  w.Run(2);
  EXPECT_FALSE(logic->Active);
}

}  // namespace
