/*
 * Writes the booster counters of a round into a JSON line. The kinds come from a fixed order
 * checked at compile time, protection is appended as one extra entry, and each name is then looked
 * up in the player's counters. The bots contribute a single sum.
 */
#include "boosters/BoosterReport.h"

#include <array>

#include "bots/BotRecord.h"
#include "bots/SpawnPlayers.h"
#include "core/GameController.h"
#include "data/BoosterKinds.h"
#include "platform/core/Entity.h"
#include "ufo/Player_ColliderManager.h"

namespace BoosterReport {

namespace {

// The order of the kinds in the result line, kept from its first version so lines compare
// across builds; every kind stands here once (checked below).
constexpr std::array<BonusType, kBonusTypeCount> kReportOrder{BonusType::speed, BonusType::size, BonusType::destroy,
                                                              BonusType::key};

// Checks the table against the enum values 0 to kBonusTypeCount - 1. With speed listed twice in
// place of key, speed would be seen twice and key not at all, so the build would stop.
constexpr bool EveryKindOnce() {
  for (int i = 0; i < kBonusTypeCount; ++i) {
    int seen = 0;
    for (BonusType type : kReportOrder) seen += type == static_cast<BonusType>(i) ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(EveryKindOnce(), "kReportOrder: every booster kind once");

}  // namespace

const char* KindName(BonusType type) { return BoosterKindOf(type).ReportName; }

void AddTo(nlohmann::ordered_json& line, const bt::Entity* player) {
  const Player_ColliderManager* cm = player ? player->GetBehaviour<Player_ColliderManager>() : nullptr;
  nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
  std::array<const char*, kBonusTypeCount + 1> kinds{};
  for (size_t i = 0; i < kReportOrder.size(); ++i) kinds[i] = KindName(kReportOrder[i]);
  kinds.back() = kProtection;
  // A kind missing from the map, or a missing player, is written as 0, so the object holds the
  // same keys in every line.
  for (const char* kind : kinds) {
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
