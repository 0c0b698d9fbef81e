/*
 * Hands out respawn points to the round's saucers, removing each entry from the list as it is
 * used. OnStart places the player and limits the bot count to the points left, so it has to come
 * before SpawnBots, whose routine then places bots until index reaches count and calls back. Each
 * bot's record is shared between the list here and the bot's decision handler, so both see the
 * same data.
 */
#include "bots/SpawnPlayers.h"

#include <algorithm>

#include "bots/BotDecisionHandler.h"
#include "bots/BotSelectSkin.h"
#include "bots/GlobalDataManager.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "ufo/Player_Input.h"
#include "ui/UIInputName.h"
#include "world/Chunks_Generator.h"

namespace {

// The name the settings show: without one stored, "Player" in the player's language.
std::string PlayerName() { return UIInputName::StoredName(); }

}  // namespace

void SpawnPlayers::OnStart() {
  count = Chunks_Generator::ChunksSet.BotsCount;
  index = 0;
  PlacePlayer();
  if (auto* hub = EventManager::Instance()) {
    hub->OnPlayerNameChange.Subscribe(this, &SpawnPlayers::ChangePlayerName);
    m_subscribed = true;
  }
}

void SpawnPlayers::OnDisable() {
  if (!m_subscribed) return;
  if (auto* hub = EventManager::Instance()) hub->OnPlayerNameChange.Unsubscribe(this, &SpawnPlayers::ChangePlayerName);
  m_subscribed = false;
}

bt::Vector3 SpawnPlayers::MapCentre() const {
  auto bounds = Chunks_Generator::TownBounds();
  return bounds ? (bounds->first + bounds->second) * 0.5f : bt::Vector3::Zero();
}

void SpawnPlayers::PlacePlayer() {
  // Points whose entity is gone read as empty references; they are dropped first because the
  // chosen one is dereferenced below.
  std::erase_if(Respawns, [](const bt::Ref<bt::Entity>& r) { return !r; });
  if (!playerTemplate.build) {  // a scene that places its own saucers
    count = std::min(count, static_cast<int>(Respawns.size()));
    return;
  }
  bt::Vector3 at;
  if (Respawns.empty()) {
    bt::Log::Warning("SpawnPlayers: no free respawn point; the player starts at the map centre, with no bots");
    at = MapCentre();
  } else {
    size_t pick = static_cast<size_t>(GetRandom().Range(0, static_cast<int>(Respawns.size())));
    at = Chunks_Generator::SpawnPlace(Respawns[pick]->Position());
    Respawns.erase(Respawns.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  m_player = GetScene().Instantiate(playerTemplate, at, bt::Quaternion::Identity(), root.Get());
  m_player->SetName(PlayerName());
  // The player's point is already gone from the list: with 8 points and 10 bots wanted, 7 points
  // remain and count becomes 7.
  count = std::min(count, static_cast<int>(Respawns.size()));
}

void SpawnPlayers::ChangePlayerName() {
  bt::Entity* player = m_player.Get();
  // No saucer was placed here when the scene brings its own, so the one holding the player's input
  // is renamed instead.
  if (!player)
    if (Player_Input* input = Player_Input::Instance()) player = &input->GetEntity();
  if (player) player->SetName(PlayerName());
}

void SpawnPlayers::SpawnBots(std::function<void()> callback) { StartRoutine(PlaceBots(std::move(callback))); }

// The callback is taken by value because the routine outlives the call that started it.
bt::Routine SpawnPlayers::PlaceBots(std::function<void()> callback) {
  if (!botTemplate.build) count = 0;
  while (index < count) {
    PlaceBot();
    co_await bt::WaitEndOfFrame{};
  }
  // Even with no bots to place, the callback waits for the end of a frame and so does not run
  // inside SpawnBots.
  co_await bt::WaitEndOfFrame{};
  if (callback) callback();
}

void SpawnPlayers::PlaceBot() {
  std::erase_if(Respawns, [](const bt::Ref<bt::Entity>& r) { return !r; });
  if (Respawns.empty()) {
    // Lowering count to the number already placed ends the loop in PlaceBots.
    count = index;
    return;
  }
  bt::Vector3 at = Chunks_Generator::SpawnPlace(Respawns.front()->Position());
  Respawns.erase(Respawns.begin());
  bt::Entity* bot = GetScene().Instantiate(botTemplate, at, bt::Quaternion::Identity(), root.Get());
  auto record = std::make_shared<BotRecord>();
  record->difficulty = GetDifficulty();
  if (auto* data = bot->GetBehaviourInChildren<GlobalDataManager>(true)) data->MyBotDifficulty = record->difficulty;
  if (auto* skin = bot->GetBehaviour<BotSelectSkin>()) skin->SetUFO();
  // Raised before GetName, whose numbered fallback reads it, so the first bot without a name from
  // the resource is "Bot 1".
  ++index;
  record->saucer = bot;
  record->name = GetName();
  bot->SetName(record->name);
  if (auto* brain = bot->GetBehaviourInChildren<BotDecisionHandler>(true)) brain->Record = record;
  m_records.push_back(record);
}

BotDifficulty SpawnPlayers::GetDifficulty() {
  GameManager* manager = GameManager::Instance();
  const Bots_Database* db = manager ? manager->Bots_Database.get() : nullptr;
  // Easy is the answer of each early return below: no database, an empty table or weights that add
  // up to nothing.
  _difficulty = BotDifficulty::Easy;
  if (!db) return _difficulty;
  bool tournament = manager->IsTournament;
  const std::vector<SpawnChance>& rows = tournament ? db->SpawnChancesForTournament : db->spawnChances;
  if (rows.empty()) return _difficulty;
  int stored = 0;
  if (!tournament) stored = Ravelin::CustomPrefs::Get(PrefKeys::Difficulty);
  else if (auto* settings = Orbitra::Settings::Instance()) stored = settings->TournamentProgress();
  else stored = Ravelin::CustomPrefs::Get(PrefKeys::TournamentProgress);
  // A stored row outside the table (an older table, a hand-edited store) takes the nearest row.
  const SpawnChance& row = rows[static_cast<size_t>(std::clamp(stored, 0, static_cast<int>(rows.size()) - 1))];
  int total = row.easy + row.medium + row.hard;
  if (total <= 0) return _difficulty;
  // The roll excludes its upper end. Weights 50, 30 and 20 total 100: rolls 0 to 49 are easy, 50
  // to 79 medium and 80 to 99 hard.
  int r = GetRandom().Range(0, total);
  if (r < row.easy) _difficulty = BotDifficulty::Easy;
  else if (r < row.easy + row.medium) _difficulty = BotDifficulty::Medium;
  else _difficulty = BotDifficulty::Hard;
  return _difficulty;
}

// Spaces, tabs and carriage returns are trimmed at the ends only, so a name may hold spaces
// inside. "Ann, Bob,,\n" gives "Ann" and "Bob"; the blank pieces are dropped.
std::vector<std::string> SpawnPlayers::SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::string piece;
  auto flush = [&] {
    size_t first = piece.find_first_not_of(" \t\r");
    size_t last = piece.find_last_not_of(" \t\r");
    if (first != std::string::npos) names.push_back(piece.substr(first, last - first + 1));
    piece.clear();
  };
  for (char ch : text) {
    if (ch == ',' || ch == '\n') flush();
    else piece += ch;
  }
  // The last name usually has no separator after it and would be lost without this.
  flush();
  return names;
}

std::string SpawnPlayers::GetName() {
  // Names are erased as they are given out, so an empty list means either the first call or a full
  // pass; the resource is then read again and names start over.
  if (botNames.empty()) {
    std::string error;
    if (auto text = GetEngine().Service<bt::Assets>().ReadText(kBotNamesResource, &error)) botNames = SplitNames(*text);
    if (botNames.empty()) {
      bt::Log::Warning("SpawnPlayers: \"{}\" holds no bot names{}; bots are numbered", kBotNamesResource,
                       error.empty() ? "" : " (" + error + ")");
      return "Bot " + std::to_string(index);
    }
  }
  size_t pick = static_cast<size_t>(GetRandom().Range(0, static_cast<int>(botNames.size())));
  std::string name = botNames[pick];
  botNames.erase(botNames.begin() + static_cast<std::ptrdiff_t>(pick));
  return name;
}
