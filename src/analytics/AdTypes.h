// The advertisement enumerations every requester names, and their text forms (metrics events
// send the names, never the numbers). They stand with the metrics events, below the ads that
// raise them.
#pragma once

#include <cstdint>

namespace Ravelin {

enum class AdTypes : int32_t { interstitial = 0, rewarded = 1, banner = 2 };

enum class AdNetworkTypes : int32_t { mediation_network = 0, second_network = 1 };

enum class AdPlacementTypes : int32_t {
  no_placement = 0,
  gift = 1,
  victory = 2,
  chest_room = 3,
  continue_play = 4,
  double_reward = 5,
  up_rank = 6,
  add_gems = 7,
  reset_missions = 8,
  revive = 9,
  add_boost = 10,
  tournament_reset = 11,
};

enum class AdResultTypes : int32_t {
  failed = 0,
  watched = 1,
  clicked = 2,
  canceled = 3,
  success = 4,
  not_available = 5,
  start = 6,
  cancel = 7,
};

const char* ToString(AdTypes type);
const char* ToString(AdNetworkTypes network);
const char* ToString(AdPlacementTypes placement);
const char* ToString(AdResultTypes result);

}  // namespace Ravelin
