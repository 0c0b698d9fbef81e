/*
 * Turns the booster tallies of the player and the bots into fields of a JSON result line. AddTo
 * reads the player's Player_ColliderManager and the bot records of the current GameController, and
 * writes zeros where either is absent.
 */
#include "boosters/BoosterReport.h"

#include "bots/BotRecord.h"
#include "bots/SpawnPlayers.h"
#include "core/GameController.h"
#include "platform/core/Entity.h"
#include "ufo/Player_ColliderManager.h"

namespace BoosterReport {

const char* KindName(BonusType type) {
  switch (type) {
    case BonusType::speed: return "speed";
    case BonusType::size: return "size";
    case BonusType::key: return "key";
    case BonusType::destroy: return "laser";
  }
  return "unknown";
}

void AddTo(nlohmann::ordered_json& line, const bt::Entity* player) {
  const Player_ColliderManager* cm = player ? player->GetBehaviour<Player_ColliderManager>() : nullptr;
  nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
  // Walking a fixed list of kinds, not the saucer's map, gives each result the same keys in the
  // same order; a kind missing from the map is written as 0.
  for (const char* kind : {KindName(BonusType::speed), KindName(BonusType::size), KindName(BonusType::destroy),
                           KindName(BonusType::key), kProtection}) {
    int count = 0;
    if (cm)
      if (auto it = cm->BoostersByKind.find(kind); it != cm->BoostersByKind.end()) count = it->second;
    boosters[kind] = count;
  }
  line["boosters"] = boosters;
  line["laser_buildings"] = cm ? cm->LaserBuildings : 0;
  int bots = 0;
  if (GameController* round = GameController::Instance(); round && round->spawnPlayers)
    for (const auto& record : round->spawnPlayers->Bots()) bots += record->boosters;
  line["bot_boosters"] = bots;
}

}  // namespace BoosterReport
