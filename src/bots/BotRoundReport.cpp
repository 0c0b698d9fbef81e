/*
 * Writes the bots' results into the round's JSON line, reading the records kept by the current
 * round's spawner, which outlast the saucers they describe.
 */
#include "bots/BotRoundReport.h"

#include <cmath>

#include "bots/SpawnPlayers.h"
#include "core/GameController.h"
#include "platform/core/Entity.h"
#include "world/AbductedItem.h"

namespace BotRoundReport {

namespace {
// An empty saucer reference means the bot is gone, and one being abducted already counts as lost.
// A saucer without an AbductedItem counts as alive.
bool Alive(const BotRecord& bot) {
  bt::Entity* saucer = bot.saucer.Get();
  if (!saucer) return false;
  AbductedItem* item = saucer->GetBehaviour<AbductedItem>();
  return !item || !item->IsAbducted();
}
}  // namespace

void AddTo(nlohmann::ordered_json& line) {
  GameController* round = GameController::Instance();
  SpawnPlayers* spawner = round ? round->spawnPlayers.Get() : nullptr;
  line["saucers"] = spawner ? spawner->SaucersAtStart() : 0;
  int kills = 0;
  nlohmann::ordered_json bots = nlohmann::ordered_json::array();
  if (spawner)
    for (const auto& record : spawner->Bots()) {
      kills += record->kills;
      nlohmann::ordered_json bot;
      bot["name"] = record->name;
      bot["difficulty"] = ToString(record->difficulty);
      bot["size_level"] = record->sizeLevel;
      bot["score"] = record->score;
      bot["kills"] = record->kills;
      bot["alive"] = Alive(*record);
      // Rounded to hundredths: 1.236 becomes 123.6, then 124, then 1.24.
      bot["idle_max_s"] = std::round(record->idleMax * 100.0) / 100.0;
      bots.push_back(std::move(bot));
    }
  // The total is known once the loop is done; ordered_json keeps insertion order, so it still
  // precedes the list.
  line["bot_kills"] = kills;
  line["bots"] = std::move(bots);
}

}  // namespace BotRoundReport
