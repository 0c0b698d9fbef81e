// The boosters' part of a round's result: the player's booster effects by kind ("speed",
// "size", "laser", "key", "protection") and the buildings the player's laser destroyed.
#pragma once

#include <nlohmann/json.hpp>

#include "boosters/BonusType.h"

namespace bt {
class Entity;
}

namespace BoosterReport {
constexpr const char* kProtection = "protection";
/// The name a booster kind has in the result ("laser" for `destroy`).
const char* KindName(BonusType type);
/// Adds "boosters" and "laser_buildings" for the player's saucer `player` (zeros without one).
void AddTo(nlohmann::ordered_json& line, const bt::Entity* player);
}  // namespace BoosterReport
