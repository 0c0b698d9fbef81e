// One mission: a target count of one kind of deed, counted from the hub's mission reports
// while it listens, and kept in "SavedMissions" as a compact JSON object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MissionType.h"

class Mission {
 public:
  MissionType missionType = MissionType::kidnape_humans;
  /// Count so far [limit: 0 ... maxProgress].
  int32_t missionProgress = 0;
  /// Target count [limit: >= 1].
  int32_t maxProgress = 1;
  bool IsRewardCollected = false;

  Mission(MissionType type, int32_t max) : missionType(type), maxProgress(max) {}
  ~Mission() { StopListen(); }
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  /// Subscribes / removes UpdateProgress on the hub's OnMissionProgressAction.
  void StartListen();
  void StopListen();
  bool Listening() const { return m_listening; }
  /// Counts `amount` of a deed of `type`; stops at maxProgress and stops listening there.
  void UpdateProgress(MissionType type, int amount);
  bool IsComplite() const { return missionProgress == maxProgress; }

  /// {"missionType":0,"missionProgress":3,"maxProgress":10,"IsRewardCollected":false}
  std::string ToJson() const;
  /// A mission from stored text; nothing when the text is not such an object, the type is not
  /// a deed, the target is below 1 or the progress outside 0 ... target.
  static std::unique_ptr<Mission> FromJson(const std::string& text);

 private:
  bool m_listening = false;
};
