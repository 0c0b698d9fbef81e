/*
 * Tests missions from their tables to the player's reward: loading the tables, counting one deed,
 * drawing and storing a set of three, renewing it by date, the countdown, the mission window and
 * the menu button. The manager reads the stored set as it is added to the scene, so tests write
 * CustomPrefs and set the clock first, and read changes back from the same store. Deeds, resets
 * and reloads travel as events on the hub. The window shows the manager's set and pays gems
 * through its rows and its all-missions button.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/RanksDatabase.h"
#include "missions/MetaWorld.h"
#include "missions/MissionManager.h"
#include "missions/UI_MissionItem.h"
#include "missions/UI_MissionPanel.h"
#include "missions/UI_MissionUpdateTimer.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "game/MenuPanel.h"

namespace {

using metatest::At;
using metatest::MetaWorld;
using metatest::Text;
using Ravelin::CustomPrefs;

std::string Saved(int type, int progress, int max, bool collected) {
  Mission m(static_cast<MissionType>(type), max);
  m.missionProgress = progress;
  m.IsRewardCollected = collected;
  return m.ToJson();
}

std::string SavedSet(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text.push_back('|');
    text.append(part);
  }
  return text;
}

// ---- the tables ---------------------------------------------------------------------------

TEST(MissionTables, ShippedTablesLoadWithADescriptionInTheTextsTableForEveryDeed) {
  PrefsScope prefs;
  bt::Engine engine;
  MissionManager* manager = MissionTemplates::AddManager(engine.GetScene());
  ASSERT_TRUE(manager->HasTables());
  auto texts = engine.Service<bt::Assets>().ReadText("text/localization");
  ASSERT_TRUE(texts);
  // The line feed and the comma pin the key to a whole first column, so a key that merely begins a
  // longer one, or occurs inside another text, does not count.
  for (const std::string& key : manager->MissionsTexts)
    EXPECT_NE(texts->find("\n" + key + ","), std::string::npos) << key << " is no row of the texts table";
}

struct TableCase {
  const char* name;
  std::string values;
  std::string names;
  const char* fault;  // "" = loads
};

std::string Rows(const std::string& row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

class MissionTableFaults : public ::testing::TestWithParam<TableCase> {};

TEST_P(MissionTableFaults, AreRefusedWithTheLineNamed) {
  PrefsScope prefs;
  bt::Engine engine;
  MissionManager* manager = MissionTemplates::AddManager(engine.GetScene());
  std::string fault;
  bool loaded = manager->SetMissionValues(GetParam().values, GetParam().names, &fault);
  EXPECT_EQ(loaded, std::string(GetParam().fault).empty()) << fault;
  // Finding an empty string succeeds at position 0, so the cases that load pass this line without
  // a message.
  EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
  // AddManager has already loaded the shipped tables, as the first test shows. A refused
  // replacement therefore leaves the manager with none instead of keeping the old ones.
  EXPECT_EQ(manager->HasTables(), loaded);
}

// One row per deed, eleven in all. The # is where the target goes, as in "Abduct 45 people".
const std::string kNames = Rows("Do # things", 11);
const std::string kValues = Rows("0,2,5", 11);

// Faulty rows are mixed with good ones so that the count stays eleven and the row itself is
// blamed: an empty line plus ten rows still makes eleven lines. The two bounds may be equal, the
// lowest target must be at least 1, and an upper bound of 100001 is already refused.
INSTANTIATE_TEST_SUITE_P(
    Tables, MissionTableFaults,
    ::testing::Values(TableCase{"Good", kValues, kNames, ""},
                      TableCase{"WithoutLastLineFeed", kValues.substr(0, kValues.size() - 1), kNames, ""},
                      TableCase{"EqualBounds", Rows("0,3,3", 11), kNames, ""},
                      TableCase{"TenLines", Rows("0,2,5", 10), kNames, "has 10 lines"},
                      TableCase{"EmptyLine", "\n" + Rows("0,2,5", 10), kNames, "line 1"},
                      TableCase{"FourNumbers", "0,2,5,7\n" + Rows("0,2,5", 10), kNames, "three numbers"},
                      TableCase{"NotANumber", Rows("0,2,5", 10) + "0,two,5\n", kNames, "line 11"},
                      TableCase{"ZeroTarget", Rows("0,0,5", 11), kNames, "1 <= lowest"},
                      TableCase{"BoundBelowLowest", Rows("0,5,2", 11), kNames, "1 <= lowest"},
                      TableCase{"HugeTarget", Rows("0,5,100001", 11), kNames, "1 <= lowest"},
                      TableCase{"NameWithoutTarget", kValues, Rows("Do things", 11), "needs a #"},
                      TableCase{"TwelveNames", kValues, Rows("Do # things", 12), "has 12 lines"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one mission --------------------------------------------------------------------------

TEST(Mission, CountsOnlyItsDeedStopsAtTheTargetAndThenStopsListening) {
  bt::Engine engine;
  auto* hub = engine.GetScene().CreateEntity("hub")->AddBehaviour<EventManager>();
  Mission mission(MissionType::move_distance, 10);
  mission.StartListen();
  hub->OnMissionProgressAction.Raise(MissionType::kidnape_humans, 5);
  EXPECT_EQ(mission.missionProgress, 0);
  hub->OnMissionProgressAction.Raise(MissionType::move_distance, 0);  // a second of 0.9 units
  EXPECT_EQ(mission.missionProgress, 0);
  hub->OnMissionProgressAction.Raise(MissionType::move_distance, 7);
  EXPECT_FALSE(mission.IsComplite());
  // The largest int on top of 7 would overflow a plain sum. The expected result is the target, so
  // the step has to be bounded rather than simply added.
  hub->OnMissionProgressAction.Raise(MissionType::move_distance, 2147483647);
  EXPECT_EQ(mission.missionProgress, 10) << "an overshoot leaves it at the target";
  EXPECT_TRUE(mission.IsComplite());
  EXPECT_FALSE(mission.Listening());
}

TEST(Mission, StoredTextIsCompactAndOnlyASoundMissionReadsBack) {
  EXPECT_EQ(Saved(9, 3, 10, false), R"({"missionType":9,"missionProgress":3,"maxProgress":10,"IsRewardCollected":false})");
  auto back = Mission::FromJson(Saved(10, 2, 2, true));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->missionType, MissionType::place_first);
  EXPECT_TRUE(back->IsComplite());
  EXPECT_TRUE(back->IsRewardCollected);
  // Outside these rules a text is refused: it must be an object, the deed a number from 0 to 10,
  // progress between 0 and the target, the target at least 1, the flag a real boolean, the numbers
  // whole, and no field absent. The sixth text, for instance, has progress 4 of 3.
  for (const char* bad : {"", "x", "[]", R"({"missionType":11,"missionProgress":0,"maxProgress":3,"IsRewardCollected":false})",
                          R"({"missionType":-1,"missionProgress":0,"maxProgress":3,"IsRewardCollected":false})",
                          R"({"missionType":1,"missionProgress":4,"maxProgress":3,"IsRewardCollected":false})",
                          R"({"missionType":1,"missionProgress":-1,"maxProgress":3,"IsRewardCollected":false})",
                          R"({"missionType":1,"missionProgress":0,"maxProgress":0,"IsRewardCollected":false})",
                          R"({"missionType":1,"missionProgress":0,"maxProgress":3,"IsRewardCollected":1})",
                          R"({"missionType":1,"missionProgress":0.5,"maxProgress":3,"IsRewardCollected":false})",
                          R"({"missionType":1,"maxProgress":3,"IsRewardCollected":false})"})
    EXPECT_FALSE(Mission::FromJson(bad)) << bad;
}

// ---- the set ------------------------------------------------------------------------------

TEST(MissionManager, DrawsThreeDistinctDeedsWithTargetsFromTheirRowsAndStoresThem) {
  MetaWorld w(At(2026, 3, 5, 10));
  MissionManager* manager = MissionTemplates::AddManager(w.engine.GetScene());
  std::set<int> seen;
  // Forty seeded draws come out the same way in each run, yet are enough for all eleven deeds to
  // appear, as checked after the loop.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    w.engine.GetRandom().Seed(seed);
    manager->ResetMissions();
    ASSERT_EQ(manager->CurrentMissions.size(), 3u);
    std::set<int> types;
    std::vector<std::string> parts;
    for (const auto& m : manager->CurrentMissions) {
      auto type = static_cast<int>(m->missionType);
      types.insert(type);
      seen.insert(type);
      const auto& row = manager->_missionsValues[static_cast<size_t>(type)];
      EXPECT_GE(m->maxProgress, row[1]);
      // The upper bound is exclusive: a row 0,2,5 gives 2, 3 or 4. With equal bounds, as in 0,3,3,
      // the lowest is the one possible target, which the second half of the condition admits.
      EXPECT_TRUE(m->maxProgress < row[2] || m->maxProgress == row[1]);
      EXPECT_EQ(m->missionProgress, 0);
      parts.push_back(m->ToJson());
    }
    EXPECT_EQ(types.size(), 3u) << "seed " << seed;
    EXPECT_EQ(CustomPrefs::GetString("SavedMissions"), SavedSet(parts));
  }
  EXPECT_EQ(seen.size(), 11u) << "every deed comes up";
  EXPECT_EQ(CustomPrefs::GetString("MissionTime"), Text(At(2026, 3, 5, 10)));
  EXPECT_EQ(CustomPrefs::GetInt("IsBestRewardGetted", -1), 0);
}

// The stored time relative to the test's clock of 10:00: missing, two hours back, two hours ahead,
// or not a date.
enum class Time { Absent, Earlier, Ahead, Unreadable };

struct StoredCase {
  const char* name;
  std::string saved;
  Time missionTime;
  bool kept;
  bool timeNow;  // "MissionTime" holds now afterwards
};

class StoredSet : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredSet, IsLoadedWhenSoundOrReplacedByANewOne) {
  const StoredCase& c = GetParam();
  MetaWorld w(At(2026, 3, 5, 10));
  // Written before the manager is added, since AddManager loads the set at once; no frame runs
  // before the result is checked.
  CustomPrefs::SetString("SavedMissions", c.saved);
  if (c.missionTime == Time::Earlier) CustomPrefs::SetString("MissionTime", Text(At(2026, 3, 5, 8)));
  if (c.missionTime == Time::Ahead) CustomPrefs::SetString("MissionTime", Text(At(2026, 3, 5, 12)));
  if (c.missionTime == Time::Unreadable) CustomPrefs::SetString("MissionTime", "soon");
  MissionManager* manager = MissionTemplates::AddManager(w.engine.GetScene());
  ASSERT_EQ(manager->CurrentMissions.size(), 3u);
  // 77 is the first target in kGood and marks the stored set as the one loaded.
  bool kept = manager->CurrentMissions[0]->maxProgress == 77;
  EXPECT_EQ(kept, c.kept);
  if (kept) {
    EXPECT_EQ(manager->CurrentMissions[1]->missionProgress, 2);
  }
  EXPECT_EQ(CustomPrefs::GetString("MissionTime") == Text(At(2026, 3, 5, 10)), c.timeNow);
  for (const auto& m : manager->CurrentMissions) EXPECT_TRUE(m->Listening()) << "a loaded set listens, complete ones too";
}

const std::string kGood = SavedSet({Saved(0, 5, 77, false), Saved(3, 2, 9, false), Saved(8, 4, 4, true)});
// Texts of the en-US culture the tests set, made when a test runs.
std::string Earlier() { return Text(At(2026, 3, 5, 8)); }

// A missing or unreadable time costs nothing but the time itself: the set stays and the present
// time is stored. A time ahead of the clock, a wrong number of parts, or one unsound part replaces
// the whole set. An earlier time is left alone when the set is kept.
INSTANTIATE_TEST_SUITE_P(
    Saved, StoredSet,
    ::testing::Values(StoredCase{"SoundWithEarlierTime", kGood, Time::Earlier, true, false},
                      StoredCase{"SoundWithoutTime", kGood, Time::Absent, true, true},
                      StoredCase{"SoundWithUnreadableTime", kGood, Time::Unreadable, true, true},
                      StoredCase{"TimeAhead", kGood, Time::Ahead, false, true},
                      StoredCase{"TwoParts", SavedSet({Saved(0, 5, 77, false), Saved(3, 2, 9, false)}), Time::Earlier, false, true},
                      StoredCase{"PartNotJson", SavedSet({Saved(0, 5, 77, false), "{oops", Saved(8, 4, 4, true)}), Time::Earlier,
                                 false, true},
                      StoredCase{"ProgressPastTarget",
                                 SavedSet({Saved(0, 5, 77, false), Saved(3, 2, 9, false),
                                           R"({"missionType":8,"missionProgress":5,"maxProgress":4,"IsRewardCollected":true})"}),
                                 Time::Earlier, false, true},
                      StoredCase{"UnknownDeed",
                                 SavedSet({Saved(0, 5, 77, false), Saved(3, 2, 9, false),
                                           R"({"missionType":42,"missionProgress":0,"maxProgress":4,"IsRewardCollected":false})"}),
                                 Time::Earlier, false, true},
                      StoredCase{"Empty", "", Time::Earlier, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
  const char* name;
  bt::DateTime drawn;
  bt::DateTime now;
  bool rewardTaken;
  bool replaced;
};

class Replacement : public ::testing::TestWithParam<DateCase> {};

TEST_P(Replacement, FollowsTheWholeDateAndTheHoursAfterTheReward) {
  const DateCase& c = GetParam();
  MetaWorld w(c.drawn);
  MissionManager* manager = MissionTemplates::AddManager(w.engine.GetScene());
  // The first mission is finished and collected by hand. A fresh draw is uncollected, so this flag
  // tells afterwards whether the set was replaced.
  manager->CurrentMissions[0]->missionProgress = manager->CurrentMissions[0]->maxProgress;
  manager->CurrentMissions[0]->IsRewardCollected = true;
  // Called while the clock still shows the time of the draw, so the hours to the renewal run from
  // that moment.
  if (c.rewardTaken) manager->SetAllMissionsComplete();
  bt::Clock::SetNow(c.now);
  manager->CheckMissionsInGame();
  EXPECT_EQ(!manager->CurrentMissions[0]->IsRewardCollected, c.replaced);
}

// The date is compared as a whole: 5 March and 5 April differ though the day number is equal.
// After the reward eight hours suffice within one day, so 10:00 to 18:00 renews the set and 17:59
// falls short. Without the reward, nineteen hours within one date change nothing.
INSTANTIATE_TEST_SUITE_P(
    Dates, Replacement,
    ::testing::Values(DateCase{"LaterTheSameDay", At(2026, 3, 5, 1), At(2026, 3, 5, 23, 59), false, false},
                      DateCase{"JustPastMidnight", At(2026, 3, 5, 23, 30), At(2026, 3, 6, 0, 30), false, true},
                      DateCase{"SameDayOfTheNextMonth", At(2026, 3, 5, 10), At(2026, 4, 5, 10), false, true},
                      DateCase{"SameDayOfTheNextYear", At(2026, 3, 5, 10), At(2027, 3, 5, 10), false, true},
                      DateCase{"HoursAfterTheReward", At(2026, 3, 5, 10), At(2026, 3, 5, 18), true, true},
                      DateCase{"ShortOfTheHoursAfterTheReward", At(2026, 3, 5, 10), At(2026, 3, 5, 17, 59), true, false},
                      DateCase{"HoursWithoutTheReward", At(2026, 3, 5, 1), At(2026, 3, 5, 20), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MissionManager, ProgressReachesTheStoreOnReloadAndAResetRequestDrawsANewSet) {
  MetaWorld w(At(2026, 3, 5, 10));
  CustomPrefs::SetString("SavedMissions", kGood);
  CustomPrefs::SetString("MissionTime", Earlier());
  MissionManager* manager = MissionTemplates::AddManager(w.engine.GetScene());
  w.Run(1);
  // These two events take the first mission from 5 to 8 of 77 and the gems from 2 to 3 of 9. The
  // third mission is full and stays at 4.
  w.hub->OnMissionProgressAction.Raise(MissionType::kidnape_humans, 3);
  w.hub->OnMissionProgressAction.Raise(MissionType::kidnape_gems, 1);
  w.hub->OnReloadSceneAction.Raise();
  EXPECT_EQ(CustomPrefs::GetString("SavedMissions"),
            SavedSet({Saved(0, 8, 77, false), Saved(3, 3, 9, false), Saved(8, 4, 4, true)}));
  int updates = 0;
  // The counter's address serves as the subscriber's key. It subscribes after the reload, so the
  // single update counted belongs to the reset.
  w.hub->OnUpdateUIAction.Subscribe(&updates, [&] { ++updates; });
  w.hub->OnResetMissionAction.Raise();
  EXPECT_NE(CustomPrefs::GetString("SavedMissions"), SavedSet({Saved(0, 8, 77, false), Saved(3, 3, 9, false), Saved(8, 4, 4, true)}));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(manager->CurrentMissions[0]->missionProgress, 0);
}

// ---- the countdown ------------------------------------------------------------------------

TEST(UI_MissionUpdateTimer, CountsToTheHoursAfterTheRewardOrToMidnightAndNeverBelowZero) {
  struct Case {
    bt::DateTime taken, now;
    const char* shown;
  };
  // The renewal is the earlier of midnight and eight hours after the reward. Taken at 20:00, eight
  // hours would end at 04:00, so midnight wins with four hours left; taken at 10:00, it is 18:00.
  // At 19:00 that has passed and the span reads zero. The last case carries midnight over into the
  // next year.
  for (Case c : {Case{At(2026, 3, 5, 20), At(2026, 3, 5, 20), "04:00:00"},
                 Case{At(2026, 3, 5, 10), At(2026, 3, 5, 10), "08:00:00"},
                 Case{At(2026, 3, 5, 10), At(2026, 3, 5, 17, 59, 58), "00:00:02"},
                 Case{At(2026, 3, 5, 10), At(2026, 3, 5, 19), "00:00:00"},
                 Case{At(2026, 12, 31, 22), At(2026, 12, 31, 22, 30), "01:30:00"}})
    EXPECT_EQ(UI_MissionUpdateTimer::FormatSpan(MissionManager::TimeForUpdate(c.taken, c.now, 8.0f).SecondsSince(c.now)),
              c.shown)
        << Text(c.taken) << " / " << Text(c.now);
}

// ---- the window ---------------------------------------------------------------------------

struct MissionWindow : ::testing::Test {
  // The clock stands at 10:00, two hours after the time Open stores, so the set counts as the same
  // day's and is kept.
  MetaWorld w{At(2026, 3, 5, 10)};
  MissionManager* manager = nullptr;
  UI_MissionPanel* panel = nullptr;

  // Opens the window on a stored set. The store is filled before the manager reads it, and the
  // manager exists before the window that shows its missions. Two frames then run so that the rows
  // are in place when a test reads them.
  void Open(const std::string& saved) {
    CustomPrefs::SetString("SavedMissions", saved);
    CustomPrefs::SetString("MissionTime", Earlier());
    manager = MissionTemplates::AddManager(w.engine.GetScene());
    bt::WidgetBuilder ui(w.engine.GetScene());
    bt::Entity* window = w.engine.GetScene().Instantiate(MissionPanelTemplate::Panel(), ui.AddCanvas("c", 0));
    panel = window->GetBehaviour<UI_MissionPanel>();
    w.Run(2);
  }
  UI_MissionItem& Row(int i) { return *panel->_missionItems[static_cast<size_t>(i)]; }
  // Null counts as not shown, so a widget missing from the template fails a positive check but
  // passes a negative one.
  static bool Shown(const bt::Behaviour* b) { return b && b->GetEntity().ActiveInHierarchy(); }
  static bool Shown(const bt::Entity* e) { return e && e->ActiveInHierarchy(); }
  int Events(const std::string& type) const {
    int n = 0;
    // The comparison adds 1 or 0 to the count. Its name test comes first, so the mission_type
    // parameter is read only from mission_complete events.
    for (const auto& e : w.services->analytics->product)
      n += e.name == "mission_complete" && std::get<std::string>(AnalyticsRecord::Param(e, "mission_type")) == type;
    return n;
  }
};

TEST_F(MissionWindow, RowsShowTheirStateAndCollectingPaysOnce) {
  // One row in each state: finished and waiting, under way, and finished with the reward taken.
  Open(SavedSet({Saved(0, 45, 45, false), Saved(9, 1200, 3000, false), Saved(4, 6, 6, true)}));
  EXPECT_EQ(Row(0)._missionText->GetText(), "Abduct 45 people");
  EXPECT_TRUE(Shown(Row(0)._collectButton.Get()));
  EXPECT_FALSE(Shown(Row(0)._missionProgressImageBack.Get()));
  EXPECT_EQ(Row(1)._missionProgressText->GetText(), "1200/3000");
  EXPECT_FLOAT_EQ(Row(1)._missionProgressImage->GetRectTransform().Size().x, Row(1)._progressImageSize * 0.4f);
  EXPECT_TRUE(Shown(Row(1)._rewardCountNotReady.Get()));
  EXPECT_TRUE(Shown(Row(2)._completeGo.Get()));
  EXPECT_FALSE(Shown(Row(2)._collectButton.Get()));
  EXPECT_EQ(Row(1)._rewardCountNotReady->GetText(), "+40");

  Row(0)._collectButton->Press();
  // Calling the method directly bypasses the button, which a collected row no longer shows, so the
  // row itself has to refuse the second payment.
  Row(0).GetReward();  // a second press on the same row
  EXPECT_EQ(w.Gems(), MetaWorld::kMissionReward);
  EXPECT_EQ(Events("kidnape_humans"), 1);
  EXPECT_TRUE(Shown(Row(0)._completeGo.Get()));
  EXPECT_NE(CustomPrefs::GetString("SavedMissions").find(Saved(0, 45, 45, true)), std::string::npos)
      << "the update that follows saves the set";
  Row(1).GetReward();
  EXPECT_EQ(w.Gems(), MetaWorld::kMissionReward) << "an unfinished mission pays nothing";
}

TEST_F(MissionWindow, TheAllMissionsRewardComesOnceAllThreeAreCollected) {
  Open(SavedSet({Saved(0, 45, 45, true), Saved(9, 3000, 3000, false), Saved(4, 6, 6, true)}));
  EXPECT_TRUE(Shown(panel->_comleteAllText.Get()));
  EXPECT_FALSE(Shown(panel->_compliteAllButton.Get())) << "two of three collected: no claim yet";
  ASSERT_TRUE(panel->m_AllMissionsStatus->ActiveSelf()) << "but what it pays and how far";
  EXPECT_EQ(panel->m_AllMissionsProgress->GetText(), "2/3");
  EXPECT_EQ(panel->m_AllMissionsStatus->FindChild("Reward")->GetBehaviour<bt::Text>()->GetText(),
            "+" + std::to_string(MetaWorld::kAllMissionsReward));
  panel->GetRewardForAll();
  EXPECT_EQ(w.Gems(), 0);

  Row(1)._collectButton->Press();
  EXPECT_TRUE(Shown(panel->_comleteAllText.Get()));
  ASSERT_TRUE(Shown(panel->_compliteAllButton.Get()));
  EXPECT_FALSE(panel->m_AllMissionsStatus->ActiveSelf()) << "the claim button takes its place";
  panel->_compliteAllButton->Press();
  panel->GetRewardForAll();
  EXPECT_EQ(w.Gems(), MetaWorld::kMissionReward + MetaWorld::kAllMissionsReward);
  EXPECT_EQ(Events("all_complite"), 1);
  EXPECT_TRUE(manager->IsMainRewardGetted());
  EXPECT_FALSE(Shown(panel->_comleteAllText.Get()));
  EXPECT_FALSE(Shown(panel->_compliteAllButton.Get()));
  EXPECT_TRUE(Shown(panel->_resetForReward.Get()));
  EXPECT_TRUE(Shown(panel->_newMissionsText.Get()));
  ASSERT_TRUE(Shown(panel->_newMissionsTimerText.Get()));
  // The timer's text is read after a frame. The reward was taken at 10:00, so the full eight hours
  // to 18:00 remain.
  w.Run(1);
  EXPECT_EQ(panel->_newMissionsTimerText->GetText(), "08:00:00");

  // At zero the countdown renews the set instead of counting up.
  bt::Clock::SetNow(At(2026, 3, 5, 18, 0, 1));
  // One second past 18:00, this frame finds the span used up and brings a new set, which clears
  // the reward flag and shows the all-missions text again.
  w.Run(1);
  EXPECT_FALSE(manager->IsMainRewardGetted());
  EXPECT_EQ(manager->CurrentMissions[0]->missionProgress, 0);
  EXPECT_TRUE(Shown(panel->_comleteAllText.Get()));
  EXPECT_FALSE(Shown(panel->_newMissionsTimerText.Get()));
}

TEST_F(MissionWindow, ANewSetForAWatchedVideoOnly) {
  // Stored before Open, so the manager starts with the main reward taken and the window offers the
  // reset button.
  CustomPrefs::SetInt("IsBestRewardGetted", 1);
  Open(SavedSet({Saved(0, 45, 45, true), Saved(9, 3000, 3000, true), Saved(4, 6, 6, true)}));
  ASSERT_TRUE(Shown(panel->_resetForReward.Get()));
  w.services->network->rewardedReady = true;
  panel->_resetForReward->Press();
  ASSERT_EQ(w.services->network->Count("show rewarded"), 1);
  w.services->network->listener->OnRewardedHidden();  // closed before the reward
  // Closing the video does not settle the matter at once, as a reward may still arrive within
  // kLateRewardWait. The test waits 0.2 s beyond that before it expects the old set unchanged.
  w.RunSeconds(Ravelin::AdsManager::kLateRewardWait + 0.2f);
  EXPECT_TRUE(manager->CurrentMissions[0]->IsRewardCollected);

  w.services->network->rewardedReady = true;
  panel->_resetForReward->Press();
  w.services->network->WatchRewarded();
  w.Run(2);
  EXPECT_FALSE(manager->CurrentMissions[0]->IsRewardCollected);
  EXPECT_EQ(manager->CurrentMissions[0]->missionProgress, 0);
  EXPECT_FALSE(Shown(panel->_resetForReward.Get()));
}

TEST_F(MissionWindow, CloseRemovesTheWindow) {
  Open(kGood);
  panel->_closeButton->Press();
  w.Run(1);
  EXPECT_EQ(w.engine.GetScene().FindObjectOfType<UI_MissionPanel>(), nullptr);
}

// ---- the menu -----------------------------------------------------------------------------

TEST(MenuMissions, AReadyMissionLightsTheButtonAndOpensTheWindowUnlessTheTournamentOpens) {
  // Runs the same menu twice, changing nothing but the player's level, to show that the tournament
  // keeps the mission window closed but leaves the button's indicator lit.
  for (bool tournamentOpens : {false, true}) {
    bt::LogCapture quiet;  // the texts' table is not loaded here
    MetaWorld w(At(2026, 3, 5, 10));
    w.manager->RanksDatabase = std::make_unique<RanksDatabase>();
    for (int i = 0; i < 4; ++i)
      w.manager->RanksDatabase->Ranks.push_back(
          Rank{"R", 100 * i, i == 2 ? RankRewardType::gamemode : RankRewardType::gold, 10, "icon", "rank"});
    // The ranks stand at 0, 100, 200 and 300, and the one at index 2 rewards a game mode, so level
    // 2 opens the tournament and level 1 does not.
    w.manager->PlayerLevel = tournamentOpens ? 2 : 1;
    // 45 of 45 and uncollected makes the first mission ready; the other two, at 1 of 30 and 1 of
    // 6, are not.
    CustomPrefs::SetString("SavedMissions", SavedSet({Saved(0, 45, 45, false), Saved(9, 1, 30, false), Saved(4, 1, 6, false)}));
    CustomPrefs::SetString("MissionTime", Earlier());
    MissionTemplates::AddManager(w.engine.GetScene());
    bt::WidgetBuilder ui(w.engine.GetScene());
    MenuPanel* menu = MenuTemplates::Build(ui.AddPanel(ui.AddCanvas("c", 0), "Menu")->GetEntity());
    w.Run(1);
    w.hub->OnSceneLoadedAction.Raise();
    w.Run(1);
    EXPECT_EQ(menu->_missionsButtonIndicator->GetColor(), menu->_attentionColor);
    EXPECT_EQ(w.engine.GetScene().FindObjectOfType<UI_MissionPanel>() != nullptr, !tournamentOpens) << tournamentOpens;
  }
}

}  // namespace
