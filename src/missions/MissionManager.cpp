/*
 * Keeps one set of missions alive from session to session. On creation it reads the two text
 * tables, then restores the stored set or draws a new one; the tables come first because a draw
 * needs them. The stored mission time is written when a set is drawn and again when the
 * all-missions reward is claimed, and the later replacement checks measure from it. Restoring,
 * drawing and teardown go through StopAll, so old missions stop listening before they are freed.
 * Hub events drive saving and resets, and only the instance that won the claim subscribes to them.
 */
#include "missions/MissionManager.h"

#include <algorithm>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SingleInstance.h"
#include "platform/assets/Assets.h"
#include "platform/clock/Clock.h"
#include "platform/clock/Culture.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/TextParse.h"

using Ravelin::CustomPrefs;

namespace {

constexpr const char* kSavedMissions = PrefKeys::SavedMissions.Name;
constexpr const char* kMissionTime = PrefKeys::MissionTime.Name;
constexpr const char* kBestReward = PrefKeys::IsBestRewardGetted.Name;

// The lines of a table; one line feed ending the file closes the last line, not an empty one.
std::vector<std::string> Lines(const std::string& text) {
  std::string body = text;
  if (!body.empty() && body.back() == '\n') body.pop_back();
  std::vector<std::string> lines = bt::Split(body, '\n');
  // Text with Windows line ends keeps a carriage return on each piece after the split at line
  // feeds; it must not reach the fields.
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  return lines;
}

// Integer division drops the time of day, so 23:59 and 00:01 of the next day differ by 1.
int64_t DateOf(const bt::DateTime& when) { return when.Ticks() / bt::DateTime::kTicksPerDay; }

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------

void MissionManager::OnCreate() {
  // An instance that loses the claim keeps m_registered false, so its OnStart subscribes nothing,
  // and no set is loaded or drawn here.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
  m_registered = true;
  SetMissionValues();
  // The set is there before the scene's load is announced: the menu asks for ready missions
  // then, before any behaviour's first run.
  CheckMissions();
}

void MissionManager::OnStart() {
  if (!m_registered) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnReloadSceneAction.Subscribe(this, &MissionManager::Save);
    hub->OnUpdateUIAction.Subscribe(this, &MissionManager::Save);
    hub->OnResetMissionAction.Subscribe(this, &MissionManager::ResetMissions);
    m_subscribed = true;
  }
}

void MissionManager::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) {
      hub->OnReloadSceneAction.Unsubscribe(this, &MissionManager::Save);
      hub->OnUpdateUIAction.Unsubscribe(this, &MissionManager::Save);
      hub->OnResetMissionAction.Unsubscribe(this, &MissionManager::ResetMissions);
    }
  StopAll();
  // A duplicate being destroyed must not clear the pointer to the instance that holds the claim.
  if (s_instance == this) s_instance = nullptr;
}

// ---- tables -------------------------------------------------------------------------------

void MissionManager::SetMissionValues() {
  bt::Assets& assets = GetEngine().Service<bt::Assets>();
  std::string error;
  auto values = assets.ReadText(kValuesResource, &error);
  // The names are read only once the values succeeded, so `error` still describes the first
  // failure.
  auto names = values ? assets.ReadText(kNamesResource, &error) : std::nullopt;
  if (!values || !names) {
    bt::Log::Error("MissionManager: {}; no missions this scene", error);
    return;
  }
  std::string fault;
  if (!SetMissionValues(*values, *names, &fault)) bt::Log::Error("MissionManager: {}; no missions this scene", fault);
}

bool MissionManager::SetMissionValues(const std::string& values, const std::string& names, std::string* fault) {
  _missionsTypesCount = kMissionTypesCount;
  _missionsValues.clear();
  MissionsTexts.clear();
  // Emptying both tables on a fault keeps rows parsed before the bad line from being used. `fault`
  // is written without a check and must not be null.
  auto fail = [&](const std::string& why) {
    _missionsValues.clear();
    MissionsTexts.clear();
    *fault = why;
    return false;
  };
  std::vector<std::string> rows = Lines(values);
  if (static_cast<int>(rows.size()) != _missionsTypesCount)
    return fail(std::string(kValuesResource) + " has " + std::to_string(rows.size()) + " lines, one per mission type (" +
                std::to_string(_missionsTypesCount) + ") is needed");
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string where = std::string(kValuesResource) + " line " + std::to_string(i + 1) + " \"" + rows[i] + "\"";
    std::vector<std::string> parts = bt::Split(rows[i], ',');
    if (parts.size() != 3) return fail(where + ": three numbers separated by commas are needed");
    std::array<int32_t, 3> row{};
    for (size_t j = 0; j < 3; ++j)
      if (!bt::ParseWhole(bt::Trim(parts[j]), row[j]))
        return fail(where + ": \"" + parts[j] + "\" is not a whole number");
    // A row "0,5,10" passes and later gives targets from 5 to 9; "0,0,10" is refused because its
    // lowest target is below 1. The first number only has to parse: the mission type comes from
    // the row's position.
    if (row[1] < 1 || row[2] < row[1] || row[2] > kMaxTarget)
      return fail(where + ": the targets need 1 <= lowest <= bound <= " + std::to_string(kMaxTarget));
    _missionsValues.push_back(row);
  }
  std::vector<std::string> keys = Lines(names);
  if (static_cast<int>(keys.size()) != _missionsTypesCount)
    return fail(std::string(kNamesResource) + " has " + std::to_string(keys.size()) + " lines, one per mission type (" +
                std::to_string(_missionsTypesCount) + ") is needed");
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string key = bt::Trim(keys[i]);
    if (key.find('#') == std::string::npos)
      return fail(std::string(kNamesResource) + " line " + std::to_string(i + 1) + " \"" + key +
                  "\": a description needs a # for the target");
    MissionsTexts.push_back(key);
  }
  return true;
}

bool MissionManager::HasTables() const {
  return static_cast<int>(_missionsValues.size()) == _missionsTypesCount &&
         static_cast<int>(MissionsTexts.size()) == _missionsTypesCount;
}

// ---- the set ------------------------------------------------------------------------------

std::optional<bt::DateTime> MissionManager::StoredMissionTime() {
  std::string text = CustomPrefs::GetString(kMissionTime, "");
  // Fewer than three characters count as no time at all and never reach the parser.
  if (text.size() < 3) return std::nullopt;
  return bt::Culture::ParseAny(text);
}

void MissionManager::WriteMissionTime() {
  // The text is in the current culture's format. A later session may run under another culture, so
  // the reader must not rely on one format alone.
  CustomPrefs::SetString(kMissionTime, bt::Culture::Current().Format(bt::Clock::Now()));
}

void MissionManager::CheckMissions() {
  if (CustomPrefs::GetString(kSavedMissions, "").size() > 1) {
    std::optional<bt::DateTime> drawn = StoredMissionTime();
    if (!drawn) {
      // No readable time: the set stands, from now.
      Load();
      WriteMissionTime();
      return;
    }
    // An old date does not matter here: the set is loaded as it stands, and CheckMissionsInGame
    // decides on its replacement.
    if (*drawn <= bt::Clock::Now()) {
      Load();
      return;
    }
    bt::Log::Info("MissionManager: \"{}\" lies ahead of the clock; a new set is drawn", kMissionTime);
  }
  SetMissions();
}

void MissionManager::Load() {
  std::vector<std::string> parts = bt::Split(CustomPrefs::GetString(kSavedMissions, ""), '|');
  // Gathered apart from CurrentMissions, so the running set stays untouched until every part has
  // parsed. It is all or nothing: if one of three parts fails, two missions remain and a new set
  // is drawn. A '|' inside a mission's JSON would give too many parts.
  std::vector<std::unique_ptr<Mission>> loaded;
  if (static_cast<int>(parts.size()) == _missionsCount)
    for (const std::string& part : parts)
      if (auto mission = Mission::FromJson(part)) loaded.push_back(std::move(mission));
  if (static_cast<int>(loaded.size()) != _missionsCount) {
    bt::Log::Warning("MissionManager: \"{}\" does not hold three missions; a new set is drawn", kSavedMissions);
    SetMissions();
    return;
  }
  StopAll();
  CurrentMissions = std::move(loaded);
  for (auto& mission : CurrentMissions) mission->StartListen();
}

void MissionManager::SetMissions() {
  if (!HasTables()) return;
  // Drawn from the game's seed, on a stream of their own: a new set leaves the round's draws
  // as they would have been.
  bt::Random random(GetRandom().LastSeed() ^ 0x6D697373696F6E73ull);
  // Types are drawn without repeats. From the second pass on, t still holds the last accepted
  // type, so the inner loop redraws at least once: after 4, draws of 4 and 2 give the set 4, 2.
  // The loop can end only if there are at least _missionsCount types.
  std::vector<int> chosen;
  int t = random.Range(0, _missionsTypesCount);
  for (int i = 0; i < _missionsCount; ++i) {
    while (std::find(chosen.begin(), chosen.end(), t) != chosen.end()) t = random.Range(0, _missionsTypesCount);
    chosen.push_back(t);
  }
  StopAll();
  for (int type : chosen) {
    const auto& row = _missionsValues[static_cast<size_t>(type)];
    auto mission = std::make_unique<Mission>(static_cast<MissionType>(type), random.Range(row[1], row[2]));
    mission->StartListen();
    CurrentMissions.push_back(std::move(mission));
  }
  // Without clearing the flag, the reward of the new set could not be claimed. Save comes last
  // because it writes nothing until CurrentMissions is full.
  CustomPrefs::SetInt(kBestReward, 0);
  WriteMissionTime();
  Save();
}

void MissionManager::StopAll() {
  for (auto& mission : CurrentMissions) mission->StopListen();
  CurrentMissions.clear();
}

void MissionManager::Save() {
  // A short set, such as the empty one left when neither loading nor drawing worked, must not
  // overwrite the stored text.
  if (static_cast<int>(CurrentMissions.size()) != _missionsCount) return;
  std::string text;
  for (const auto& mission : CurrentMissions) {
    if (!text.empty()) text.push_back('|');
    text.append(mission->ToJson());
  }
  CustomPrefs::SetString(kSavedMissions, text);
}

// ---- replacement --------------------------------------------------------------------------

void MissionManager::CheckMissionsInGame() {
  std::optional<bt::DateTime> drawn = StoredMissionTime();
  if (!drawn) {
    WriteMissionTime();
    return;
  }
  bt::DateTime now = bt::Clock::Now();
  // The test is for a different date, not a later one, so a clock set back by a day also renews
  // the set. A set drawn at 23:50 is replaced at 00:10; with 8 hours, a reward taken at 09:00
  // renews it from 17:00, 28800 seconds later.
  if (DateOf(now) != DateOf(*drawn)) {
    ResetMissions();
  } else if (IsMainRewardGetted() && now.SecondsSince(*drawn) >= _hourForUpdateMissions * 3600.0) {
    ResetMissions();
  }
}

bool MissionManager::IsAnyMissionReady() {
  // This query can replace the set and free the missions a caller still points to, so fetch
  // Mission pointers after it, not before.
  CheckMissionsInGame();
  return std::any_of(CurrentMissions.begin(), CurrentMissions.end(),
                     [](const auto& m) { return m->IsComplite() && !m->IsRewardCollected; });
}

bool MissionManager::IsMainRewardGetted() const { return CustomPrefs::GetInt(kBestReward, 0) == 1; }

void MissionManager::SetAllMissionsComplete() {
  CustomPrefs::SetInt(kBestReward, 1);
  // Moves the stored time from the draw to the claim, so that the waiting hours count from here.
  WriteMissionTime();
}

void MissionManager::ResetMissions() {
  if (!HasTables()) return;
  SetMissions();
  // The old missions are gone by now; subscribers must fetch the new ones. A handler that calls
  // CheckMissionsInGame again finds today's date and a cleared reward flag, so it does not reset a
  // second time.
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

bt::DateTime MissionManager::TimeForUpdate(const bt::DateTime& missionTime, const bt::DateTime& now, float hours) {
  // A reward at 20:00 plus 8 hours gives 04:00, but with `now` at 21:00 the coming midnight is
  // earlier and is returned. This matches the date test in CheckMissionsInGame.
  bt::DateTime afterReward = missionTime.AddSeconds(hours * 3600.0);
  bt::DateTime midnight((DateOf(now) + 1) * bt::DateTime::kTicksPerDay, now.Kind());
  return std::min(afterReward, midnight);
}

int MissionManager::MissionReward() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->RewardDatabase ? manager->RewardDatabase->MissionReward : 0;
}

int MissionManager::AllMissionsReward() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->RewardDatabase ? manager->RewardDatabase->AllMissionsReward : 0;
}

namespace MissionTemplates {

MissionManager* AddManager(bt::Scene& scene) { return scene.CreateEntity("MissionManager")->AddBehaviour<MissionManager>(); }

}  // namespace MissionTemplates
