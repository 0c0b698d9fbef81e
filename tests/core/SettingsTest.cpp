/*
 * Checks the player's saved state: skin flags, keys, gems, switches, one-shot questions and
 * tournament progress. The tests create Settings as a behaviour over a small skin catalogue, call
 * it, and compare its answers with what lies in the preference store. Creating Settings either
 * writes first-start defaults or, once FirstStart is 1, loads the saved skins into the catalogue,
 * so a test that needs earlier state writes it before Create(). Several methods share one name for
 * reading and changing: without an argument they answer, with one they add, set or record a
 * result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using Ravelin::CustomPrefs;

// Members are built in the order declared and destroyed in reverse: the in-memory store is in
// place before the engine exists and goes only after the engine, with its behaviours, has gone.
// The catalogue likewise outlives the Settings that is given a pointer to it.
class SettingsTest : public ::testing::Test {
 protected:
  // Three shop, two chest and two rank skins: these counts fix the lengths of the three lists in
  // the saved text.
  SettingsTest() : catalogue(MakeCatalogue(3, 2, 2)) {
    hub = engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  }
  Orbitra::Settings* Create() {
    return engine.GetScene().CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue.get());
  }

  PrefsScope prefs;
  std::unique_ptr<StoreItemsDatabase> catalogue;
  bt::Engine engine;
  EventManager* hub;
};

// The first Create() meets an empty store and writes the defaults; the second finds FirstStart at
// 1 and must keep the player's choices.
TEST_F(SettingsTest, FirstStartWritesTheDefaultsOnce) {
  Orbitra::Settings* settings = Create();
  EXPECT_EQ(CustomPrefs::GetInt("FirstStart"), 1);
  EXPECT_EQ(CustomPrefs::GetString("SelectedUFO"), "S0");
  EXPECT_EQ(CustomPrefs::GetString("SavedSkins"),
            R"({"OpenedStandartSkins":[true,false,false],"OpenedInChestSkins":[false,false],)"
            R"("OpenedRanksSkins":[false,false]})");
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[0].IsOpen);
  EXPECT_FALSE(catalogue->AllUfos[0].StoreUfos[1].IsOpen);
  // Only S0 is open, and one open skin at the catalogue's step of 100 gives a price of 100.
  EXPECT_EQ(catalogue->OpenedCount(), 1);
  EXPECT_EQ(catalogue->OpenUFOPrice(), 100) << "the first random skin costs one price step";
  // The fallback of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(CustomPrefs::GetInt("Sound", -1), 1);
  EXPECT_EQ(CustomPrefs::GetInt("Vibration", -1), 1);
  EXPECT_EQ(settings->Keys(), 0);
  EXPECT_EQ(Orbitra::Settings::Instance(), settings);

  // A later run loads the saved flags and writes no defaults over the player's state.
  CustomPrefs::SetString("SelectedUFO", "C1");
  CustomPrefs::SetString("SavedSkins",
                         R"({"OpenedStandartSkins":[true,true,false],"OpenedInChestSkins":[false,true],)"
                         R"("OpenedRanksSkins":[false,false]})");
  // A frame is run after the destruction, so the second Create() does not meet a live first
  // instance.
  engine.GetScene().Destroy(&settings->GetEntity());
  engine.Frame(0.016f);
  // The catalogue outlives the first Settings, so its flags are cleared here; S1 and C1 can then
  // be open only because the saved text says so.
  for (auto& group : catalogue->AllUfos)
    for (auto& skin : group.StoreUfos) skin.IsOpen = false;
  Create();
  EXPECT_EQ(CustomPrefs::GetString("SelectedUFO"), "C1");
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[1].IsOpen);
  EXPECT_TRUE(catalogue->AllUfos[1].StoreUfos[1].IsOpen);
  EXPECT_FALSE(catalogue->AllUfos[1].StoreUfos[0].IsOpen);
}

TEST_F(SettingsTest, SavedSkinsTextIsCompactJsonInFieldOrder) {
  Orbitra::Settings* settings = Create();
  // SaveSkins() gathers the flags from the catalogue: group 0 goes to the first list, group 1 to
  // the second, group 2 to the third. C1 and R0 therefore turn up as the second chest entry and
  // the first rank entry.
  catalogue->AllUfos[1].StoreUfos[1].IsOpen = true;
  catalogue->AllUfos[2].StoreUfos[0].IsOpen = true;
  settings->SaveSkins();
  EXPECT_EQ(CustomPrefs::GetString("SavedSkins"),
            "{\"OpenedStandartSkins\":[true,false,false],\"OpenedInChestSkins\":[false,true],"
            "\"OpenedRanksSkins\":[true,false]}");
}

TEST_F(SettingsTest, DamagedSavedSkinsKeepTheCatalogueFlags) {
  // FirstStart at 1 makes Create() load instead of writing defaults. S2 is opened by hand below
  // because the defaults leave it closed, so finding it open afterwards shows that the failed
  // parse kept the flags.
  CustomPrefs::SetInt("FirstStart", 1);
  CustomPrefs::SetString("SavedSkins", "{\"OpenedStandartSkins\":[true,");
  catalogue->AllUfos[0].StoreUfos[2].IsOpen = true;
  bt::LogCapture log;
  Create();
  EXPECT_TRUE(log.Contains("SavedSkins"));
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[2].IsOpen);
  EXPECT_EQ(CustomPrefs::GetString("SavedSkins"), "{\"OpenedStandartSkins\":[true,") << "left as it was";
}

// A saved list sets only as many skins as it has entries. With [true] for three shop skins, S0 is
// read from the save, S1 stays closed and S2 stays open as set here; R0 opens from the rank list.
TEST_F(SettingsTest, ShorterSavedListsLeaveNewSkinsAsAuthored) {
  CustomPrefs::SetInt("FirstStart", 1);
  CustomPrefs::SetString("SavedSkins",
                         R"({"OpenedStandartSkins":[true],"OpenedInChestSkins":[],"OpenedRanksSkins":[true]})");
  catalogue->AllUfos[0].StoreUfos[2].IsOpen = true;
  Create();
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[0].IsOpen);
  EXPECT_FALSE(catalogue->AllUfos[0].StoreUfos[1].IsOpen);
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[2].IsOpen);
  EXPECT_TRUE(catalogue->AllUfos[2].StoreUfos[0].IsOpen);
}

// Whatever "SavedSkins" holds, the first skin of the first group stays open, so the player
// always has a skin and the next one is not made free.
struct SavedSkinsCase {
  // Becomes the end of the test's name, so it must be unique and hold only characters that
  // GoogleTest takes in names.
  const char* name;
  const char* text;
};
class StarterSkin : public SettingsTest, public ::testing::WithParamInterface<SavedSkinsCase> {};

TEST_P(StarterSkin, StaysOpenWhateverTheSaveHolds) {
  CustomPrefs::SetInt("FirstStart", 1);
  CustomPrefs::SetString("SavedSkins", GetParam().text);
  // Catches what loading logs about a damaged text; the test does not look at it.
  bt::LogCapture quiet;
  Create();
  EXPECT_TRUE(catalogue->AllUfos[0].StoreUfos[0].IsOpen);
  // A count of 1 also shows that a bad save opens nothing beyond S0.
  EXPECT_EQ(catalogue->OpenedCount(), 1);
  EXPECT_EQ(catalogue->OpenUFOPrice(), 100) << "the next skin still costs its price";
}

// The last case is well-formed and has the catalogue's list lengths 3, 2 and 2, so it gives S0 an
// explicit false, while the short lists hold no entry for it at all.
INSTANTIATE_TEST_SUITE_P(
    Saves, StarterSkin,
    ::testing::Values(SavedSkinsCase{"Damaged", "{\"OpenedStandartSkins\":[tr"}, SavedSkinsCase{"Empty", ""},
                      SavedSkinsCase{"Short", R"({"OpenedStandartSkins":[],"OpenedInChestSkins":[],"OpenedRanksSkins":[]})"},
                      SavedSkinsCase{"StarterSavedLocked",
                                     R"({"OpenedStandartSkins":[false,false,false],"OpenedInChestSkins":[false,false],)"
                                     R"("OpenedRanksSkins":[false,false]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store that remembers the order of its writes.
class WriteOrderStore : public bt::MemoryPreferenceStore {
 public:
  // Only borrows the vector, which must outlive the store.
  explicit WriteOrderStore(std::vector<std::string>* keys) : m_keys(keys) {}

 protected:
  // Notes the key first and leaves the storing to the base class, so the stored values are those
  // of the plain memory store.
  bool Write(const std::string& key, bt::PreferenceValue value) override {
    m_keys->push_back(key);
    return MemoryPreferenceStore::Write(key, std::move(value));
  }

 private:
  std::vector<std::string>* m_keys;
};

TEST_F(SettingsTest, FirstStartFlagIsWrittenAfterTheDefaults) {
  std::vector<std::string> keys;
  // Swaps the recorder in for the fixture's store and holds on to the latter. That store goes back
  // right after Create(), and the recorder is destroyed then, while the vector it points at is
  // still alive.
  auto previous = bt::Preferences::Install(std::make_unique<WriteOrderStore>(&keys));
  Create();
  bt::Preferences::Install(std::move(previous));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), "FirstStart") << "a run stopped before the flag writes the defaults again";
  EXPECT_NE(std::find(keys.begin(), keys.end(), "SavedSkins"), keys.end());
}

// Keys come in sets of three: the third sets the count back to 0 and raises HasKey. From 0 the
// calls give 1, 2, then 0.
TEST_F(SettingsTest, KeysRollOverToAChest) {
  Orbitra::Settings* settings = Create();
  settings->HasKey = false;
  settings->Keys(1);
  settings->Keys(1);
  EXPECT_EQ(settings->Keys(), 2);
  EXPECT_FALSE(settings->HasKey);
  settings->Keys(1);
  EXPECT_EQ(settings->Keys(), 0);
  EXPECT_TRUE(settings->HasKey);

  // With the key absent the count starts at 1, so adding one stores 2 and stays short of a full
  // set.
  CustomPrefs::DeleteKey("Keys");
  settings->HasKey = false;
  EXPECT_EQ(settings->Keys(), 1) << "absent reads as one key";
  settings->Keys(1);
  EXPECT_EQ(CustomPrefs::GetInt("Keys"), 2);
  EXPECT_FALSE(settings->HasKey);
}

// Reading a switch whose key is absent stores it as on. The hub hears one UI update for each
// Change call, three here; the reads and the self-made default add none.
TEST_F(SettingsTest, SwitchesCreateThemselvesOnAndToggle) {
  Orbitra::Settings* settings = Create();
  int uiUpdates = 0;
  hub->OnUpdateUIAction.Subscribe(this, [&] { ++uiUpdates; });
  CustomPrefs::DeleteKey("Sound");
  EXPECT_TRUE(settings->Sound());
  EXPECT_EQ(CustomPrefs::GetInt("Sound", -1), 1);
  settings->ChangeSound();
  EXPECT_EQ(CustomPrefs::GetInt("Sound", -1), 0);
  EXPECT_FALSE(settings->Sound());
  settings->ChangeVibration();
  EXPECT_FALSE(settings->Vibration());
  settings->ChangeVibration();
  EXPECT_TRUE(settings->Vibration());
  EXPECT_EQ(uiUpdates, 3);
}

// Asking has a side effect: the first call stores 1, and from then on the answer is false. A
// stored 1 thus means the question is used up, the reverse of what the key's name suggests.
TEST_F(SettingsTest, OneShotQuestionsAnswerTrueOnce) {
  Orbitra::Settings* settings = Create();
  EXPECT_TRUE(settings->CanShowRateUs());
  EXPECT_FALSE(settings->CanShowRateUs());
  EXPECT_FALSE(settings->CanShowRateUs());
  EXPECT_EQ(CustomPrefs::GetInt("CanShowRateUs"), 1);
  EXPECT_TRUE(settings->CanShowTournamentPanel());
  EXPECT_FALSE(settings->CanShowTournamentPanel());
}

TEST_F(SettingsTest, GemsStartsAndMenu) {
  Orbitra::Settings* settings = Create();
  EXPECT_FALSE(settings->CanShowMenuUI());
  bt::LogCapture log;
  // LevelStarts() counts as it answers, so two calls in a row give 1 and 2. The menu, refused
  // before the first start, is allowed after them.
  EXPECT_EQ(settings->LevelStarts(), 1);
  EXPECT_EQ(settings->LevelStarts(), 2);
  EXPECT_TRUE(log.Contains("Level starts is: 2"));
  EXPECT_TRUE(settings->CanShowMenuUI());
  // 50 - 70 would be -20, which reads as 0.
  settings->Gems(50);
  settings->Gems(-70);
  EXPECT_EQ(settings->Gems(), 0) << "callers check before spending; a balance reads no lower than 0";
  EXPECT_EQ(settings->GameMode(), 1);
}

// Stored counters near int's limits (a damaged or edited store) hold at the limit, never wrap.
TEST_F(SettingsTest, StoredCountersSaturate) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  Orbitra::Settings* settings = Create();
  CustomPrefs::SetInt("LevelStarts", kMax);
  // One more start on top of the largest int would overflow; the count stays where it is, in the
  // answer and in the store.
  EXPECT_EQ(settings->LevelStarts(), kMax);
  EXPECT_EQ(CustomPrefs::GetInt("LevelStarts"), kMax);
  // kMax - 1 + 5 would pass the upper limit and gives kMax; kMin + 1 - 5 would pass the lower one,
  // and the balance reads 0.
  CustomPrefs::SetInt("Gems", kMax - 1);
  settings->Gems(5);
  EXPECT_EQ(settings->Gems(), kMax);
  CustomPrefs::SetInt("Gems", kMin + 1);
  settings->Gems(-5);
  EXPECT_EQ(settings->Gems(), 0);
  // The stored count reads as 2 at most, so one more key completes a set.
  CustomPrefs::SetInt("Keys", kMax);
  settings->HasKey = false;
  settings->Keys(1);
  EXPECT_EQ(settings->Keys(), 0) << "a full set, not a negative count";
  EXPECT_TRUE(settings->HasKey);
  // Progress reads as 5 at most; another win leaves it at 5 and gives state 3.
  CustomPrefs::SetInt("TournamentProgress", kMax);
  settings->TournamentProgress(true);
  EXPECT_EQ(settings->TournamentProgress(), 5);
  EXPECT_EQ(settings->TournamentState(), 3);
}

// A tampered store's counters read within their ranges, so rounds add to a sound count: two
// rounds from Gems near int's least gave a balance of about -2^31 before.
TEST_F(SettingsTest, TamperedCountersReadWithinTheirRanges) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    // Refers to the PrefKeys entry itself, not to a copy.
    const PrefKeys::IntKey& key;
    int stored, read;
  };
  // Keys lie in 0 to 2, TournamentState in 0 to 4 and TournamentProgress in 0 to 5, while Gems at
  // kMax reads unchanged. PlayerSkin at -3 comes back as it is, so a negative value is not raised
  // to 0 for every key.
  const Case cases[] = {
      {PrefKeys::Gems, kMin + 263, 0},        {PrefKeys::Gems, -1, 0},
      {PrefKeys::Gems, kMax, kMax},           {PrefKeys::Keys, -7, 0},
      {PrefKeys::Keys, kMax, 2},              {PrefKeys::LevelStarts, kMin, 0},
      {PrefKeys::TournamentState, -1, 0},     {PrefKeys::TournamentState, 9, 4},
      {PrefKeys::TournamentProgress, kMin, 0}, {PrefKeys::TournamentProgress, 77, 5},
      {PrefKeys::PlayerLevel, kMin, 0},       {PrefKeys::PlayerXP, -5, 0},
      {PrefKeys::Difficulty, -3, 0},          {PrefKeys::TryCountOnMap, kMin, 0},
      {PrefKeys::PlayerSkin, -3, -3},
  };
  for (const Case& c : cases) {
    CustomPrefs::Set(c.key, c.stored);
    EXPECT_EQ(CustomPrefs::Get(c.key), c.read) << c.key.Name << " stored as " << c.stored;
  }
  // Absent and too low are different cases: a missing Keys gives 1, a stored -7 gives 0.
  CustomPrefs::DeleteKey(PrefKeys::Keys.Name);
  EXPECT_EQ(CustomPrefs::Get(PrefKeys::Keys), 1) << "an absent key gives its absent value";

  Orbitra::Settings* settings = Create();
  // The low balance counts as 0 before the addition, so 40 and 12 make 52. Likewise -10 level
  // starts count as 0, and the next start is 1.
  CustomPrefs::Set(PrefKeys::Gems, kMin + 263);
  settings->Gems(40);
  settings->Gems(12);
  EXPECT_EQ(settings->Gems(), 52);
  CustomPrefs::Set(PrefKeys::LevelStarts, -10);
  EXPECT_EQ(settings->LevelStarts(), 1);
}

// One match result: the progress stored before it, whether it was won, and the progress and state
// expected after it.
struct TournamentCase {
  int progress;
  bool win;
  int expectedProgress;
  int expectedState;
};

class TournamentRules : public SettingsTest, public ::testing::WithParamInterface<TournamentCase> {};

TEST_P(TournamentRules, ResultMovesProgressAndState) {
  Orbitra::Settings* settings = Create();
  // Puts the progress straight into the store, so a case that begins at 4 needs no four wins
  // first.
  CustomPrefs::SetInt("TournamentProgress", GetParam().progress);
  settings->TournamentProgress(GetParam().win);
  EXPECT_EQ(settings->TournamentProgress(), GetParam().expectedProgress);
  EXPECT_EQ(settings->TournamentState(), GetParam().expectedState);
}

// A win adds one to the progress and leaves the state at 0 until the fifth, which gives 3. A loss
// keeps the progress and ends in state 1 from progress 0 or 2, and in state 2 from 3 or 4.
INSTANTIATE_TEST_SUITE_P(Results, TournamentRules,
                         ::testing::Values(TournamentCase{0, true, 1, 0}, TournamentCase{3, true, 4, 0},
                                           TournamentCase{4, true, 5, 3}, TournamentCase{0, false, 0, 1},
                                           TournamentCase{2, false, 2, 1}, TournamentCase{3, false, 3, 2},
                                           TournamentCase{4, false, 4, 2}));

TEST_F(SettingsTest, FiveWinsWinTheTournamentAndStateIsClamped) {
  Orbitra::Settings* settings = Create();
  for (int i = 0; i < 5; ++i) settings->TournamentProgress(true);
  EXPECT_EQ(settings->TournamentProgress(), 5);
  EXPECT_EQ(settings->TournamentState(), 3);
  // Pairs of a given state and what the store must hold afterwards: 7 is cut to 4 and -1 raised to
  // 0, while 2 and 4 pass unchanged.
  const int clamps[][2] = {{7, 4}, {-1, 0}, {2, 2}, {4, 4}};
  for (auto [given, stored] : clamps) {
    settings->TournamentState(given);
    EXPECT_EQ(CustomPrefs::GetInt("TournamentState"), stored) << given;
  }
  settings->ResetTournament();
  EXPECT_EQ(settings->TournamentProgress(), 0);
  EXPECT_EQ(settings->TournamentState(), 0);
}

TEST_F(SettingsTest, RandomBoostButtonNeedsTheLevelAndNoBoosterYet) {
  Orbitra::Settings* settings = Create();
  auto* manager = engine.GetScene().CreateEntity("manager")->AddBehaviour<GameManager>();
  manager->RanksDatabase = std::make_unique<RanksDatabase>();
  manager->RanksDatabase->Ranks.resize(6);
  // The bonus reward at index 4 makes 4 the level the button waits for, so level 3 refuses and
  // level 4 allows.
  manager->RanksDatabase->Ranks[4].RankRewardType = RankRewardType::bonus;

  CustomPrefs::SetInt("PlayerLevel", 3);
  EXPECT_FALSE(settings->CanShowRandomBoostButton());
  CustomPrefs::SetInt("PlayerLevel", 4);
  EXPECT_TRUE(settings->CanShowRandomBoostButton()) << "in the menu before any round controller";

  // A round without a booster changes nothing; the button goes once the round holds a spawned
  // booster entity.
  auto* round = engine.GetScene().CreateEntity("round")->AddBehaviour<GameController>();
  EXPECT_TRUE(settings->CanShowRandomBoostButton());
  round->SpawnedPlayerBooster = engine.GetScene().CreateEntity("booster");
  EXPECT_FALSE(settings->CanShowRandomBoostButton());
}

}  // namespace
