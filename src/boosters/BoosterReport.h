// The boosters' part of a round's result: the player's booster effects by kind ("speed",
// "size", "laser", "key", "protection"), the buildings the player's laser destroyed and the
// booster effects the round's bots gained.
#pragma once

#include <nlohmann/json.hpp>

#include "data/BonusType.h"

namespace bt {
class Entity;
}

namespace BoosterReport {
constexpr const char* kProtection = "protection";
/// The name a booster kind has in the result ("laser" for `destroy`).
const char* KindName(BonusType type);
/// Adds "boosters" and "laser_buildings" for the player's saucer `player` (zeros without one)
/// and "bot_boosters" for the current round's bots.
void AddTo(nlohmann::ordered_json& line, const bt::Entity* player);
}  // namespace BoosterReport
