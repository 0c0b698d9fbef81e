/*
 * Loads the game's data assets through DataRoster, first as shipped and then from damaged copies,
 * and checks the fault lines that come back. The damaging tests share a fixture that copies the
 * default assets folder to a temporary place and points the engine's asset service there, so the
 * shipped files stay untouched. A damage case pairs an edit of the parsed JSON with a piece of
 * text that must appear in a fault. The last test leaves the files aside and checks how a visit to
 * the reward room draws its rewards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataRoster.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both pieces must stand in the same fault line; a match split over two lines does not count, so a
// right message under the wrong file is caught.
bool HasLine(const DataFaults& faults, const std::string& file, const std::string& text) {
  for (const auto& line : faults.Lines())
    if (line.find(file) != std::string::npos && line.find(text) != std::string::npos) return true;
  return false;
}

TEST(DataRosterTest, ShippedAssetsLoadWithoutAFault) {
  bt::Engine engine;
  DataFaults faults;
  DataRoster roster;
  EXPECT_TRUE(roster.LoadAll(engine.Service<bt::Assets>(), faults)) << faults.Text();
  // ASSERT stops the test here, because the lines below dereference both databases.
  ASSERT_NE(roster.RanksDatabase, nullptr);
  ASSERT_NE(roster.EndGameRewardsDatabase, nullptr);

  // The ladder's promise to the player: the boosters early, the tournament around level 5, and
  // MASTER I after about 150 rounds of middling places (third place, no doubled rewards).
  const RanksDatabase& ranks = *roster.RanksDatabase;
  EXPECT_LE(ranks.RankForUnlockBoostButton(), 3);
  EXPECT_NEAR(ranks.RankForUnlockTournament(), 5, 1);
  // Adds up the ladder's XP less the first rank's step and divides it by what third place, index
  // 2, pays. The tolerance of 30 accepts 120 to 180 rounds.
  int ladderXp = 0;
  for (const Rank& rank : ranks.Ranks) ladderXp += rank.XpToNext;
  ladderXp -= ranks.Ranks[0].XpToNext;
  int roundXp = roster.EndGameRewardsDatabase->XPForEndGame.at(2);
  EXPECT_NEAR(ladderXp / roundXp, 150, 30);
}

/// Faults found across two assets are reported against the rank ladder.
std::string CrossFile(const std::string& file) {
  // Chunk and shop edits in the first damage test break an agreement with the ladder, so their
  // faults are looked for under RanksDatabase. The later test that edits the same files breaks
  // rules of one file alone and does not use this mapping.
  return file == "StoreItemsDatabase" || file == "ChunksDatabase" ? "RanksDatabase" : file;
}

// The file is named without folder or extension, the edit changes the parsed document in place,
// and the fault is a piece of the message that must follow.
struct DamageCase {
  const char* file;
  std::function<void(json&)> edit;
  const char* fault;
};

/// A copy of the shipped assets folder that a case may damage.
class DamagedAssetsTest : public ::testing::Test {
 protected:
  DamagedAssetsTest() {
    // The test's name keeps the folders of different tests apart.
    root = fs::temp_directory_path() /
           ("bt_data_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that stopped early must go first: without an overwrite option,
    // fs::copy fails on files that are already there.
    fs::remove_all(root);
    fs::copy(bt::Assets::DefaultRoot(), root, fs::copy_options::recursive);
    // The path stays the same for the fixture's life, so Damage() can refill the folder without
    // setting the root again.
    engine.Service<bt::Assets>().SetRoot(root.string());
  }
  ~DamagedAssetsTest() override { fs::remove_all(root); }

  // Parses the file whole before opening it for writing, because opening an ofstream empties it.
  // The temporary stream closes at the end of its statement, so a load that follows sees the full
  // text.
  void Edit(const std::string& name, const std::function<void(json&)>& edit) {
    fs::path file = root / "data" / (name + ".json");
    json doc = json::parse(std::ifstream(file));
    edit(doc);
    std::ofstream(file) << doc.dump(2);
  }
  /// A fresh copy with the case's edit made, loaded.
  DataFaults Damage(const DamageCase& c) {
    // Starts again from the shipped files, so one case's damage does not carry over into the next.
    fs::remove_all(root);
    fs::copy(bt::Assets::DefaultRoot(), root, fs::copy_options::recursive);
    Edit(c.file, c.edit);
    return Check();
  }
  // Loads into a new roster and a new fault list and expects a refusal, so a damaged asset that
  // loads fails the test here, before its message is looked for.
  DataFaults Check() {
    DataFaults faults;
    DataRoster roster;
    EXPECT_FALSE(roster.LoadAll(engine.Service<bt::Assets>(), faults));
    return faults;
  }

  bt::Engine engine;
  fs::path root;
};

TEST_F(DamagedAssetsTest, EveryFaultNamesFileEntryAndWhatIsWrong) {
  // The messages depend on the shipped values. Erasing one rank leaves 29 of 30. Moving a map set
  // from level 5 to 7 gives two faults, checked in two cases: rank 5 grants a map but no set opens
  // there, and at level 7 a set opens but the rank grants no map. Erasing one rank skin leaves 2
  // skins for 3 ranks.
  const DamageCase cases[] = {
      {"RanksDatabase", [](json& d) { d["Ranks"].erase(d["Ranks"].begin() + 12); },
       "Ranks: the ladder has 29 ranks, needs exactly 30"},
      {"RanksDatabase", [](json& d) { d["Ranks"][3]["RankRewardType"] = "gems"; },
       "Ranks[3].RankRewardType: \"gems\" is not one of gold, skin, map, bonus, gamemode"},
      {"RanksDatabase", [](json& d) { d["Ranks"][5]["XpToNext"] = 0; }, "Ranks[5].XpToNext: must be above 0"},
      {"RanksDatabase", [](json& d) { d["Ranks"][2]["RankIcon"] = "icons/ranks/none"; },
       "Ranks[2].RankIcon: icon \"icons/ranks/none.png\" not found"},
      {"RanksDatabase", [](json& d) { d["Ranks"][7].erase("Number"); }, "Ranks[7].Number: missing"},
      {"Bots_Database", [](json& d) { d["SpeedChangeCoeff"] = {1.0, 1.1}; },
       "SpeedChangeCoeff: has 2 entries, needs exactly 3"},
      {"Bots_Database", [](json& d) { d["SpawnChancesForTournament"].erase(4); },
       "SpawnChancesForTournament: has 4 entries, needs at least 5"},
      {"Bots_Database", [](json& d) { d["spawnChances"][1]["hard"] = -1; },
       "spawnChances[1]: weights must not be negative"},
      {"EndGameReward_Hard", [](json& d) { d["XPForEndGame"] = {50, 80}; },
       "XPForEndGame: place 1 pays more than place 0"},
      {"EndGameReward_Hard", [](json& d) { d.erase("GemsForEndGame"); }, "GemsForEndGame: missing"},
      {"RewardDatabase", [](json& d) { d["Rewards_Best"][0]["RewardType"] = "star"; },
       "Rewards_Best: entry 0 must be a skin reward"},
      {"RewardDatabase", [](json& d) { d["Rewards_Good"][0]["RewardType"] = "skin"; },
       "Rewards_Good: entry 0 must be a star reward"},
      {"TournamentUIValuesDatabase", [](json& d) { d["ValuesForProgress"].erase(5); },
       "ValuesForProgress: has 5 entries, needs exactly 6"},
      {"TournamentUIValuesDatabase", [](json& d) { d["UpdateTournamentTimes"] = {18, 6}; },
       "UpdateTournamentTimes: hours must rise strictly"},
      {"TournamentUIValuesDatabase", [](json& d) { d["UpdateTournamentTimes"] = {24}; },
       "UpdateTournamentTimes: entry 0 is 24, must lie in 0 ... 23"},
      {"Flash_Database", [](json& d) { d["FlashTime"] = 0; }, "FlashTime: must be above 0"},
      {"BonusDatabase", [](json& d) { d["AllBonuses"][1]["BonusType"] = "shield"; },
       "AllBonuses[1].BonusType: \"shield\" is not one of"},
      {"BonusDatabase", [](json& d) { d["SizeBonusCoef"] = 9; }, "SizeBonusCoef: adds 9 size levels"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][2]["Level"] = 7; },
       "Ranks[5]: grants a map, but no map set of data/ChunksDatabase.json opens at level 5"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][2]["Level"] = 7; },
       "Ranks[7]: a map set of data/ChunksDatabase.json opens at level 7, but this rank does not grant a map"},
      {"StoreItemsDatabase", [](json& d) { d["AllUfos"][2]["StoreUfos"].erase(0); },
       "3 ranks grant a skin, but data/StoreItemsDatabase.json holds 2 rank skins"},
      // A notification without a text could draw none; a zero interval would fire constantly.
      {"Notifications_Database", [](json& d) { d["notRepeatableNotifications"][0]["texts"] = json::array(); },
       "notRepeatableNotifications[0].texts: needs at least one text key"},
      {"Notifications_Database", [](json& d) { d["repeatableNotifications"][0]["repeatPeriod"] = "Fortnight"; },
       "repeatableNotifications[0].repeatPeriod: unknown period \"Fortnight\""},
      {"Notifications_Database", [](json& d) { d["repeatableNotifications"][0]["texts"][0] = "Come back pilot"; },
       "text/localization: no row for the key \"Come back pilot\", which data/Notifications_Database.json: "
       "repeatableNotifications[0].texts shows"},
  };
  for (const DamageCase& c : cases) {
    // Adds the expected message to a failure in this round of the loop, so the failing case can be
    // told from the others.
    SCOPED_TRACE(c.fault);
    DataFaults faults = Damage(c);
    // HasLine looks for the file name anywhere in the line. The missing text key is reported
    // against text/localization, yet it is found under Notifications_Database because the message
    // names that file as well.
    EXPECT_TRUE(HasLine(faults, CrossFile(c.file), c.fault)) << faults.Text();
  }
}

// Names that become paths stay below their folder, and numbers fit their field: each case is a
// fault of its own file at load, and nothing outside the assets folder is opened.
TEST_F(DamagedAssetsTest, NamesAndNumbersFromDataAreCheckedAtLoad) {
  // The length of 6 is given because a string made from the literal alone would end at the zero
  // character and be the plain name "farm".
  const std::string nul("farm\0x", 6);
  // Some numbers would pass a check made after narrowing. 4294967298 is 2^32 + 2 and cut to 32
  // bits would be 2, inside 1 ... 16; -4294967293 is 3 - 2^32 and would become 3, inside 0 ... 50.
  // 2147483648 is one above the largest int, and 1e300 and -1e39 lie beyond float. The range must
  // therefore be checked on the value as parsed.
  const DamageCase cases[] = {
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["Chunks"][0] = "../../outside/evil"; },
       "PlayerLevels[0].Chunks: \"../../outside/evil\" is not a plain name"},
      {"ChunksDatabase", [&](json& d) { d["PlayerLevels"][0]["Chunks"][1] = nul; }, "is not a plain name"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["Chunks"][2] = "/tmp/evil"; }, "is not a plain name"},
      {"Sounds Database", [](json& d) { d["Sounds"][0]["Clip"] = "../../outside/evil"; },
       "Sounds[0].Clip: \"../../outside/evil\" is not a plain name"},
      {"RanksDatabase", [](json& d) { d["Ranks"][2]["RankIcon"] = "/tmp/evil"; },
       "Ranks[2].RankIcon: icon \"/tmp/evil\" is not a path inside the assets folder"},
      {"RanksDatabase", [](json& d) { d["Ranks"][2]["RankIcon"] = "icons/../../outside/evil"; },
       "is not a path inside the assets folder"},
      {"StoreItemsDatabase", [](json& d) { d["AllUfos"][0]["StoreUfos"][0]["StoreIcon"] = "../outside/evil"; },
       "AllUfos[0].StoreUfos[0].StoreIcon: icon \"../outside/evil\" is not a path inside the assets folder"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["Columns"] = 65536; },
       "PlayerLevels[0].Columns: must lie in 1 ... 16"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["Lines"] = 0; }, "PlayerLevels[0].Lines: must lie in 1 ... 16"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["Columns"] = 4294967298u; },
       "PlayerLevels[0].Columns: expected a whole number within the range of int"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["BotsCount"] = -4294967293ll; },
       "PlayerLevels[0].BotsCount: expected a whole number within the range of int"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["BotsCount"] = 51; },
       "PlayerLevels[0].BotsCount: must lie in 0 ... 50"},
      {"ChunksDatabase", [](json& d) { d["PlayerLevels"][0]["RoundTime"] = 1e300; },
       "PlayerLevels[0].RoundTime: expected a finite number within the range of float"},
      {"Bots_Database", [](json& d) { d["SpeedChangeCoeff"][1] = -1e39; },
       "SpeedChangeCoeff: entry 1: expected finite numbers within the range of float"},
      {"EndGameReward_Hard", [](json& d) { d["XPForEndGame"][0] = 2147483648u; },
       "XPForEndGame: entry 0: expected whole numbers within the range of int"},
  };
  // What the unchecked names would have reached: a valid chunk and a sound outside the folder.
  fs::create_directories(root.parent_path() / "outside");
  // Both files stay in place through the loop, since Damage() renews only the assets copy.
  std::ofstream(root.parent_path() / "outside" / "evil.chunk") << "chunk id=evil\n";
  std::ofstream(root.parent_path() / "outside" / "evil.wav") << "RIFF";
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.fault);
    DataFaults faults = Damage(c);
    // The fault must stand under the edited file's own path, with no mapping to another asset.
    EXPECT_TRUE(HasLine(faults, "data/" + std::string(c.file) + ".json", c.fault)) << faults.Text();
  }
  // The folder lies beside the assets copy, not in it, so the fixture's destructor does not reach
  // it.
  fs::remove_all(root.parent_path() / "outside");
}

// A widget text of the share, rating or debug panel missing from the table is a fault at load.
TEST_F(DamagedAssetsTest, WidgetTextsMustBeRowsOfTheTable) {
  const fs::path table = root / "text" / "localization";
  std::stringstream kept;
  std::ifstream in(table);
  // Copies the table without one row. Searching with rfind at position 0 matches only the start of
  // a line, and the comma ends the key, so a longer key with the same beginning is kept.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("COPIED TO CLIPBOARD,", 0) != 0) kept << line << '\n';
  // The same file is opened for writing next, so reading must be finished first.
  in.close();
  std::ofstream(table) << kept.str();
  DataFaults faults = Check();
  EXPECT_TRUE(HasLine(faults, "text/localization", "no row for the key \"COPIED TO CLIPBOARD\", which a widget"))
      << faults.Text();
}

// The text breaks off inside the list, and the parse failure must come back as a fault line; an
// exception leaving LoadAll would fail the test.
TEST_F(DamagedAssetsTest, TextThatIsNotJsonIsAFaultOfItsFile) {
  std::ofstream(root / "data" / "RanksDatabase.json") << "{\"Ranks\": [";
  DataFaults faults = Check();
  EXPECT_TRUE(HasLine(faults, "data/RanksDatabase.json", "not valid JSON")) << faults.Text();
}

TEST(RewardDatabaseTest, RoomHoldsThreeRewardsAndTheFirstChestEverIsTheBest) {
  RewardDatabase db;
  // The best grade holds a skin and a star reward, and the flag given to SetRewardsList decides
  // which of them enters the room: true gives the skin, false the 250.
  db.Rewards_Best = {{RewardType::skin, RewardGrade::best, 0, ""}, {RewardType::star, RewardGrade::best, 250, ""}};
  db.Rewards_Good = {{RewardType::star, RewardGrade::good, 100, ""}};
  db.Rewards_Normal = {{RewardType::star, RewardGrade::normal, 30, ""}};
  db.ChanceFor_Best = 1;
  db.ChanceFor_Good = 10;
  db.ChanceFor_Normal = 50;
  bt::Random random(7);

  db.SetRewardsList(true, random);
  ASSERT_EQ(db.SettedRewards.size(), 3u);
  // The true flag asks for the best reward, although its chance of 1 stands against 10 and 50.
  const RewardData* first = db.GetReward(random, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RewardType, RewardType::skin);
  // The loop draws until the room gives null. The two rewards left are 100 and 30 in either order,
  // so the counts are sorted before the comparison.
  std::vector<int> counts;
  while (const RewardData* next = db.GetReward(random, false)) counts.push_back(next->Count);
  std::sort(counts.begin(), counts.end());
  EXPECT_EQ(counts, (std::vector<int>{30, 100})) << "no reward twice in one visit";

  // Fills the room anew for a second visit; the best reward stands at the front of the list.
  db.SetRewardsList(false, random);
  EXPECT_EQ(db.SettedRewards.front().Count, 250) << "an open chest group gives gems as the best reward";
}

}  // namespace
