#include "analytics/AnaliticsManager.h"

#include <nlohmann/json.hpp>

#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {
std::string Mode() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->IsTournament ? "tournament" : "standart";
}
}  // namespace

void AnaliticsManager::OnCreate() {
  if (s_instance && s_instance != this) {
    GetScene().Destroy(&GetEntity());
    return;
  }
  s_instance = this;
}

void AnaliticsManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void AnaliticsManager::Send(const std::string& message, const AnalyticsParams& myEvent) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : myEvent) std::visit([&](const auto& v) { params[key] = v; }, value);
  bt::Log::Info("[analytics] {} {}", message, params.dump());
}

void AnaliticsManager::SendStartGame() {
  forsend.clear();
  GameManager* manager = GameManager::Instance();
  forsend.emplace_back("level", Ravelin::CustomPrefs::GetInt("LevelStarts", 0));
  forsend.emplace_back("mode", Mode());
  forsend.emplace_back("rank", manager ? manager->PlayerLevel : 0);
  Send("level_start", forsend);
}

void AnaliticsManager::SendEndGame(int place, int score, int time, const std::string& result) {
  forsend.clear();
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  forsend.emplace_back("level", Ravelin::CustomPrefs::GetInt("LevelStarts", 0));
  forsend.emplace_back("place", place);
  forsend.emplace_back("time", time);
  forsend.emplace_back("result", result);
  forsend.emplace_back("score", score);
  forsend.emplace_back("skin_name", Ravelin::CustomPrefs::GetString("SelectedUFO"));
  forsend.emplace_back("chest_ready", settings ? settings->HasKey : false);
  forsend.emplace_back("mode", Mode());
  Send("level_finish", forsend);
}

void AnaliticsManager::SendSkinUnlock(const std::string& name, const std::string& place) {
  forsend.clear();
  forsend.emplace_back("skin_name", name);
  forsend.emplace_back("open_type", place);
  Send("skin_unlock", forsend);
}

void AnaliticsManager::SendRankUp() {
  forsend.clear();
  GameManager* manager = GameManager::Instance();
  forsend.emplace_back("rank", manager ? manager->PlayerLevel : 0);
  Send("rank_up", forsend);
}

void AnaliticsManager::SendTournamentEnd() {
  forsend.clear();
  GameManager* manager = GameManager::Instance();
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  // Place 1 is five wins, 2 four wins, 3 three wins; fewer wins pay nothing.
  int place = 6 - (settings ? settings->TournamentProgress() : 0);
  int count = 0;
  if (manager && manager->TournamentUIValuesDatabase && place >= 1 && place <= 3) {
    const std::vector<int>& rewards = manager->TournamentUIValuesDatabase->RewardsForPlaces;
    if (static_cast<size_t>(place - 1) < rewards.size()) count = rewards[static_cast<size_t>(place - 1)];
  }
  forsend.emplace_back("count", count);
  forsend.emplace_back("place", place);
  Send("tournament_end", forsend);
}
