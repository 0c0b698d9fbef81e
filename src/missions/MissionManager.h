// The player's three missions: draws them from the authored tables "text/missions_values" and
// "text/missions_names", keeps the set, its progress and its claim flags in the preference
// store ("SavedMissions", "MissionTime", "IsBestRewardGetted"), and replaces the set when the
// calendar date changes, some hours after the all-missions reward was taken, or on request.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "missions/Mission.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"

class MissionManager : public bt::Behaviour {
 public:
  static constexpr const char* kValuesResource = "text/missions_values";
  static constexpr const char* kNamesResource = "text/missions_names";
  /// Highest target a table row may give.
  static constexpr int32_t kMaxTarget = 100000;

  /// Hours after the all-missions reward was taken until the set is replaced (authored); the
  /// panel's countdown counts to the same moment.
  float _hourForUpdateMissions = 8.0f;
  const int32_t _missionsCount = 3;
  /// One row per mission type: column 1 the lowest target, column 2 the bound (exclusive).
  std::vector<std::array<int32_t, 3>> _missionsValues;
  int32_t _missionsTypesCount = kMissionTypesCount;
  std::vector<std::unique_ptr<Mission>> CurrentMissions;
  /// Localisation key of each mission type's description ("#" stands for the target).
  std::vector<std::string> MissionsTexts;

  static MissionManager* Instance() { return s_instance; }

  /// Reads the tables and loads or draws the set.
  void OnCreate() override;
  /// Saves on reloads and UI updates; renews on the hub's reset request.
  void OnStart() override;
  void OnDestroy() override;

  /// Reads both tables from the assets; a fault leaves them empty and is logged.
  void SetMissionValues();
  /// Fills the tables from the two texts; false (tables empty, `fault` says why) on a fault.
  bool SetMissionValues(const std::string& values, const std::string& names, std::string* fault);
  bool HasTables() const;

  /// Loads the stored set, or draws a new one when none is stored or its time lies ahead.
  void CheckMissions();
  /// Replaces the set on a new calendar date, or once the hours after the all-missions reward
  /// have passed.
  void CheckMissionsInGame();
  /// True when some mission is complete and not collected (after the replacement check).
  bool IsAnyMissionReady();
  bool IsMainRewardGetted() const;
  void SetAllMissionsComplete();
  /// Draws a new set and raises OnUpdateUIAction.
  void ResetMissions();
  /// Writes "SavedMissions".
  void Save();

  /// The moment the set is replaced after the all-missions reward: the reward's time plus the
  /// hours, or the next midnight after `now` when that comes first.
  static bt::DateTime TimeForUpdate(const bt::DateTime& missionTime, const bt::DateTime& now, float hours);
  /// "MissionTime", or nothing when absent or unreadable.
  static std::optional<bt::DateTime> StoredMissionTime();
  static int MissionReward();
  static int AllMissionsReward();

 private:
  void Load();
  void SetMissions();
  void StopAll();
  static void WriteMissionTime();

  bool m_registered = false;
  bool m_subscribed = false;
  static inline MissionManager* s_instance = nullptr;
};

namespace MissionTemplates {
/// The scene's mission manager on its own entity.
MissionManager* AddManager(bt::Scene& scene);
}  // namespace MissionTemplates
