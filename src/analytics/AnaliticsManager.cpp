/*
 * Gathers the parameters of a game moment in one shared list, forsend, and passes them through
 * Send to Deliver, which goes to the product service, then to the metrics service if it has an
 * instance, then to the log. The list outlives the event, so each sender empties it before filling
 * it; otherwise the previous event's parameters would go out again. The single-instance pointer
 * and the one given to SetInstance are set together at creation and cleared together at
 * destruction.
 */
#include "analytics/AnaliticsManager.h"

#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

// These texts are event values, so reports depend on their exact spelling. Without a manager the
// round counts as outside a tournament.
std::string Mode() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->IsTournament ? "tournament" : "standart";
}

// Used for the log only. The last line throws if the value is neither int, bool nor string, so a
// new alternative in AnalyticsValue needs its own branch here.
std::string Text(const AnalyticsValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const bool* b = std::get_if<bool>(&value)) return bt::BoolText(*b);
  return std::get<std::string>(value);
}

}  // namespace

void AnaliticsManager::OnCreate() {
  // A rejected duplicate leaves before SetInstance, so the game keeps talking to the first
  // manager.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  SetInstance(this);
  GetEngine().Service<bt::Analytics>();
}

void AnaliticsManager::OnStart() {
  // A duplicate may still get here before its entity is gone; without this check "app_start" would
  // be sent twice.
  if (s_instance != this) return;
  forsend = AnalyticsParams{};
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  // Prefers the live settings and reads the stored preference when there are none.
  forsend.emplace_back("gems_get", settings ? settings->Gems() : Ravelin::CustomPrefs::Get(PrefKeys::Gems));
  Send("app_start", forsend);
}

void AnaliticsManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointers of the manager in use.
  if (s_instance != this) return;
  s_instance = nullptr;
  SetInstance(nullptr);
}

void AnaliticsManager::Send(const std::string& message, const AnalyticsParams& myEvent) {
  Deliver(message, &myEvent);
  // The log shows the event's name first, written by Deliver, then one "key|value" line per
  // parameter.
  for (const auto& [key, value] : myEvent) bt::Log::Info("{}|{}", key, Text(value));
}

void AnaliticsManager::Send(const std::string& myEvent) { Deliver(myEvent, nullptr); }

// Only a null pointer selects the calls without parameters; an empty list still goes out as a
// list.
void AnaliticsManager::Deliver(const std::string& name, const AnalyticsParams* params) {
  bt::Analytics& analytics = GetEngine().Service<bt::Analytics>();
  if (params) analytics.ProductAnalytics().LogEvent(name, *params);
  else analytics.ProductAnalytics().LogEvent(name);
  // A missing metrics instance is that SDK's own business; the product event still goes.
  if (bt::MetricsSdk* metrics = analytics.Metrics()) {
    if (params) metrics->ReportEvent(name, *params);
    else metrics->ReportEvent(name);
    // Comes after the report so that the flush includes this event.
    metrics->SendEventsBuffer();
  }
  bt::Log::Info("{}", name);
}

void AnaliticsManager::SendStartGame() {
  forsend.clear();
  GameManager* manager = GameManager::Instance();
  // Reads the stored counter without advancing it. "level_finish" reads the same key, so the two
  // events carry the same level only if the counter stays unchanged during the round.
  forsend.emplace_back("level", Ravelin::CustomPrefs::Get(PrefKeys::LevelStarts));
  forsend.emplace_back("mode", Mode());
  forsend.emplace_back("rank", manager ? manager->PlayerLevel : 0);
  Send("level_start", forsend);
}

void AnaliticsManager::SendEndGame(int place, int score, int time, const std::string& result) {
  forsend.clear();
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  forsend.emplace_back("level", Ravelin::CustomPrefs::Get(PrefKeys::LevelStarts));
  forsend.emplace_back("place", place);
  forsend.emplace_back("time", time);
  forsend.emplace_back("result", result);
  forsend.emplace_back("score", score);
  forsend.emplace_back("skin_name", Ravelin::CustomPrefs::Get(PrefKeys::SelectedUFO));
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

void AnaliticsManager::SendChestRoomResults(int opened, bool bestReward) {
  forsend.clear();
  forsend.emplace_back("chest_opened", opened);
  forsend.emplace_back("best_reward", bestReward);
  Send("chest_room", forsend);
}

void AnaliticsManager::SendRateUsResults(const std::string& result, int stars) {
  forsend.clear();
  forsend.emplace_back("show_reason", result);
  // Turns the zero-based star into a count from one: 0 is sent as 1, 4 as 5.
  forsend.emplace_back("rate_result", stars + 1);
  Send("rate_us", forsend);
}

void AnaliticsManager::SendRankUp() {
  forsend.clear();
  GameManager* manager = GameManager::Instance();
  // Takes the level as it stands at the call, so the caller must raise it first for the new rank
  // to be reported.
  forsend.emplace_back("rank", manager ? manager->PlayerLevel : 0);
  Send("rank_up", forsend);
}

void AnaliticsManager::SendMissionComplite(MissionType mission) {
  forsend.clear();
  forsend.emplace_back("mission_type", ::ToString(mission));
  Send("mission_complete", forsend);
}

// Shares its event name with the single-mission overload; the "mission_type" value tells them
// apart.
void AnaliticsManager::SendMissionComplite() {
  forsend.clear();
  forsend.emplace_back("mission_type", "all_complite");
  Send("mission_complete", forsend);
}

void AnaliticsManager::SendGetBooster(const std::string& type) {
  forsend.clear();
  forsend.emplace_back("get_type", type);
  Send("random_booster", forsend);
}

// The argument becomes the event's name, not a parameter.
void AnaliticsManager::SendTournamentValue(const std::string& result) {
  forsend.clear();
  Send(result);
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
    // A reward table shorter than three entries leaves the count at 0 instead of being read past
    // its end.
    if (static_cast<size_t>(place - 1) < rewards.size()) count = rewards[static_cast<size_t>(place - 1)];
  }
  forsend.emplace_back("count", count);
  forsend.emplace_back("place", place);
  Send("tournament_end", forsend);
}
