// Whole runs of the game: the executable plays autoplay rounds headless, and the player's store
// it leaves behind is read back as the next run would read it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// The result lines a run printed, and its exit status.
struct RunResult {
  std::vector<nlohmann::json> rounds;
  int status = -1;
};

RunResult Play(const std::string& flags, const std::string& dataDir) {
  std::string command = std::string(BEAMTOWN_EXECUTABLE) + " --headless --autoplay " + flags + " --data-dir '" +
                        dataDir + "' 2>/dev/null";
  RunResult run;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return run;
  char buffer[8192];
  while (std::fgets(buffer, sizeof buffer, out)) {
    auto line = nlohmann::json::parse(buffer, nullptr, false);
    if (!line.is_discarded()) run.rounds.push_back(std::move(line));
  }
  run.status = pclose(out);
  return run;
}

// A new folder of its own: several checkouts may run these tests at the same time.
std::string FreshDir(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / ("beamtown-" + name + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// The keys of the store and the values a round's play does not change: what the rounds
// counted, opened and switched.
std::map<std::string, std::string> Progress(const std::string& dataDir) {
  auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(dataDir));
  std::map<std::string, std::string> out;
  if (!store) return out;
  for (const auto& [key, value] : store->Values()) out[key] = "";
  for (const char* key : {"FirstStart", "LevelStarts", "Sound", "Vibration", "Keys"})
    out[key] = std::to_string(store->GetInt(key, -1));
  // Which chest skin a chest gives is a random draw, and the generator stands elsewhere after
  // two rounds in one run than at the start of a run: the progress is how many skins of each
  // group are open (the worn skin's key is compared as present, like the other drawn values).
  auto skins = nlohmann::json::parse(store->GetString("SavedSkins", ""), nullptr, false);
  std::string opened;
  if (skins.is_object())
    for (const auto& [group, flags] : skins.items())
      opened += group + ":" + std::to_string(std::count(flags.begin(), flags.end(), true)) + " ";
  out["SavedSkins"] = opened;
  return out;
}

TEST(AutoplayRounds, ThreeRoundsPlayTheWholeLoopAndKeepThePlayersProgress) {
  const std::string dir = FreshDir("three-rounds");
  RunResult run = Play("--rounds 3", dir);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.rounds.size(), 3u) << "one line per round";
  int gemsBefore = 0, survived = 0;
  for (size_t i = 0; i < run.rounds.size(); ++i) {
    const nlohmann::json& round = run.rounds[i];
    SCOPED_TRACE(round.dump());
    // Every round survived earns a key; the third leads through the chest room.
    const bool chest = i == 2 && survived == 2 && round["result"] != "dead";
    survived += round["result"] != "dead";
    EXPECT_EQ(round["ui"], nlohmann::json::parse(chest ? R"(["menu","game","endgame","chestroom","fade"])"
                                                        : R"(["menu","game","endgame","fade"])"))
        << "menu, the round, its end screen, the fade into the next";
    // A mission finished in the round before is collected in its window before the menu.
    nlohmann::json screens = round["screens"];
    if (i > 0 && !screens.empty() && screens[0] == "missions") screens.erase(screens.begin());
    EXPECT_EQ(screens, nlohmann::json::parse(chest ? R"(["menu","game","endgame","chestroom"])"
                                                             : R"(["menu","game","endgame"])"))
        << "the screens shown since the previous line";
    EXPECT_NE(round["result"], "running");
    EXPECT_GE(round["place"].get<int>(), 1);
    EXPECT_GT(round["xp"].get<int>(), 0);
    EXPECT_GT(round["gems_total"].get<int>(), gemsBefore) << "the round's gems were credited";
    gemsBefore = round["gems_total"].get<int>();
  }

  auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(dir));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("FirstStart", 0), 1);
  EXPECT_EQ(store->GetInt("Sound", -1), 1);
  EXPECT_EQ(store->GetInt("Vibration", -1), 1);
  EXPECT_EQ(store->GetInt("LevelStarts", 0), 3);
  EXPECT_TRUE(store->GetInt("PlayerLevel", 0) > 0 || store->GetInt("PlayerXP", 0) > 0);
  EXPECT_EQ(store->GetInt("PlayerLevel", -1), run.rounds.back()["player_level"].get<int>());
  EXPECT_EQ(store->GetInt("PlayerXP", -1), run.rounds.back()["player_xp"].get<int>());
  EXPECT_EQ(store->GetInt("Gems", 0), gemsBefore);
  auto skins = nlohmann::json::parse(store->GetString("SavedSkins", ""), nullptr, false);
  ASSERT_TRUE(skins.is_object());
  EXPECT_EQ(skins["OpenedStandartSkins"][0], true) << "the starter skin is open";
  store.reset();
  fs::remove_all(dir);
}

// Between rounds the autoplay collects finished missions in their window, and once the rank
// unlocks it plays the tournament from its window; both leave their state in the store.
TEST(AutoplayRounds, LongRunCollectsMissionsAndPlaysTheTournament) {
  const std::string dir = FreshDir("meta");
  RunResult run = Play("--rounds 16", dir);
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.rounds.size(), 16u);
  int missions = 0, tournament = 0, chests = 0, shop = 0;
  for (const nlohmann::json& round : run.rounds)
    for (const auto& screen : round["screens"]) {
      missions += screen == "missions";
      tournament += screen == "tournament";
      chests += screen == "chestroom";
      shop += screen == "shop";
    }
  EXPECT_GT(missions, 0) << "the missions window opened for a finished mission";
  EXPECT_GT(tournament, 0) << "the tournament window opened once unlocked";
  EXPECT_GT(chests, 1) << "every third key leads through the chest room";
  EXPECT_GT(shop, 0) << "a skin was bought once affordable";
  auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(dir));
  ASSERT_NE(store, nullptr);
  std::string saved = store->GetString("SavedMissions", "");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '|'), 2) << saved;
  EXPECT_NE(saved.find("\"IsRewardCollected\":true"), std::string::npos) << "a mission was collected: " << saved;
  EXPECT_TRUE(store->GetInt("TournamentProgress", 0) > 0 || store->GetInt("TournamentState", 0) > 0)
      << "a tournament round was played";
  EXPECT_FALSE(store->GetString("TournamentsTime", "").empty());
  EXPECT_EQ(store->GetInt("FirstChest", 0), 1) << "a chest was opened";
  auto skins = nlohmann::json::parse(store->GetString("SavedSkins", ""), nullptr, false);
  ASSERT_TRUE(skins.is_object());
  int shopSkins = 0, chestSkins = 0;
  for (const auto& open : skins["OpenedStandartSkins"]) shopSkins += open == true;
  for (const auto& open : skins["OpenedInChestSkins"]) chestSkins += open == true;
  EXPECT_GT(shopSkins, 1) << "a shop skin beyond the starter was bought";
  EXPECT_GT(chestSkins, 0) << "the first chest gave a chest skin";
  store.reset();
  fs::remove_all(dir);
}

// A stored skin name that is not UTF-8 (a damaged or edited store) crashed every round's end
// in the analytics writer, at every start; it reads as absent, so the first skin flies.
TEST(AutoplayRounds, AStoredTextThatIsNotUtf8FallsBackToItsDefault) {
  const std::string dir = FreshDir("bad-text");
  {
    auto store = bt::SqlitePreferenceStore::Open(bt::SqlitePreferenceStore::DefaultPath(dir));
    ASSERT_NE(store, nullptr);
    store->SetInt("FirstStart", 1);  // past the first start, so the stored name is what the game reads
    store->SetString("SelectedUFO", "\xc3");
    store->SetString("PlayerName", "\xff\xfe");
  }
  RunResult run = Play("--rounds 2", dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.rounds.size(), 2u);
  fs::remove_all(dir);
}

// Progress is kept across processes as across reloads: three runs of one round leave the store
// that one run of three rounds leaves. (The rounds themselves differ a little: a round later in
// a long run starts at another phase of the physics step, so scores and gems may differ.)
TEST(AutoplayRounds, ThreeRunsOfOneRoundKeepTheProgressOfOneRunOfThree) {
  const std::string together = FreshDir("together"), apart = FreshDir("apart");
  ASSERT_EQ(Play("--rounds 3", together).rounds.size(), 3u);
  int gems = 0;
  for (int i = 0; i < 3; ++i) {
    RunResult one = Play("", apart);
    ASSERT_EQ(one.rounds.size(), 1u) << "without --rounds a run plays one round";
    EXPECT_EQ(one.rounds[0]["ui"].back(), "fade") << "and plays it to its end";
    EXPECT_GT(one.rounds[0]["gems_total"].get<int>(), gems) << "the balance grows run after run";
    gems = one.rounds[0]["gems_total"].get<int>();
  }
  EXPECT_EQ(Progress(together), Progress(apart));
  fs::remove_all(together);
  fs::remove_all(apart);
}

}  // namespace
