/*
 * Counts reports of one mission type towards a target and converts the mission to and from JSON
 * text. StartListen hooks UpdateProgress to the event hub, and UpdateProgress unhooks itself once
 * the target is reached. FromJson returns a mission that is not yet listening, so StartListen has
 * to be called before reports count.
 */
#include "missions/Mission.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "platform/core/Utf8.h"

void Mission::StartListen() {
  if (m_listening) return;
  // With no hub the flag stays false, so a later call can try again.
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnMissionProgressAction.Subscribe(this, &Mission::UpdateProgress);
    m_listening = true;
  }
}

void Mission::StopListen() {
  if (!m_listening) return;
  m_listening = false;
  if (EventManager* hub = EventManager::Instance()) hub->OnMissionProgressAction.Unsubscribe(this, &Mission::UpdateProgress);
}

void Mission::UpdateProgress(MissionType type, int amount) {
  if (type != missionType) return;
  // Wide sum: a huge report must not wrap below the target.
  int64_t sum = int64_t{missionProgress} + std::max(amount, 0);
  // With 8 of 10 done, a report of 5 sums to 13 and is stored as 10; a negative amount adds 0.
  missionProgress = static_cast<int32_t>(std::min<int64_t>(sum, maxProgress));
  if (missionProgress >= maxProgress) StopListen();
}

std::string Mission::ToJson() const {
  nlohmann::ordered_json j;
  j["missionType"] = static_cast<int32_t>(missionType);
  j["missionProgress"] = missionProgress;
  j["maxProgress"] = maxProgress;
  j["IsRewardCollected"] = IsRewardCollected;
  return bt::JsonText(j);
}

namespace {

bool Int32(const nlohmann::json& j, const char* key, int32_t* out) {
  auto found = j.find(key);
  if (found == j.end() || !found->is_number_integer()) return false;
  auto value = found->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::unique_ptr<Mission> Mission::FromJson(const std::string& text) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value and
  // ends in nullptr on the next line.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return nullptr;
  int32_t type = 0, progress = 0, max = 0;
  if (!Int32(j, "missionType", &type) || !Int32(j, "missionProgress", &progress) || !Int32(j, "maxProgress", &max))
    return nullptr;
  auto collected = j.find("IsRewardCollected");
  if (collected == j.end() || !collected->is_boolean()) return nullptr;
  if (type < 0 || type >= kMissionTypesCount || max < 1 || progress < 0 || progress > max) return nullptr;
  auto mission = std::make_unique<Mission>(static_cast<MissionType>(type), max);
  mission->missionProgress = progress;
  mission->IsRewardCollected = collected->get<bool>();
  return mission;
}
