/*
 * Turns the advertising enumerations into the texts that events carry, one overload per
 * enumeration. The switches have no default branch, so compiler warnings can point out a new
 * enumerator without a text, while a number outside the enumeration falls through to "?". The
 * results are string literals: they stay valid for the whole run and must not be freed.
 */
#include "analytics/AdTypes.h"

namespace Ravelin {

const char* ToString(AdTypes type) {
  switch (type) {
    case AdTypes::interstitial: return "interstitial";
    case AdTypes::rewarded: return "rewarded";
    case AdTypes::banner: return "banner";
  }
  return "?";
}

const char* ToString(AdNetworkTypes network) {
  switch (network) {
    case AdNetworkTypes::mediation_network: return "mediation_network";
    case AdNetworkTypes::second_network: return "second_network";
  }
  return "?";
}

// A request without a placement has its own text, "no_placement"; "?" is left for numbers outside
// 0 to 11, such as a cast 12.
const char* ToString(AdPlacementTypes placement) {
  switch (placement) {
    case AdPlacementTypes::no_placement: return "no_placement";
    case AdPlacementTypes::gift: return "gift";
    case AdPlacementTypes::victory: return "victory";
    case AdPlacementTypes::chest_room: return "chest_room";
    case AdPlacementTypes::continue_play: return "continue_play";
    case AdPlacementTypes::double_reward: return "double_reward";
    case AdPlacementTypes::up_rank: return "up_rank";
    case AdPlacementTypes::add_gems: return "add_gems";
    case AdPlacementTypes::reset_missions: return "reset_missions";
    case AdPlacementTypes::revive: return "revive";
    case AdPlacementTypes::add_boost: return "add_boost";
    case AdPlacementTypes::tournament_reset: return "tournament_reset";
  }
  return "?";
}

// "canceled" (3) and "cancel" (7) are distinct results with distinct texts, so they can't be
// merged without changing what events say.
const char* ToString(AdResultTypes result) {
  switch (result) {
    case AdResultTypes::failed: return "failed";
    case AdResultTypes::watched: return "watched";
    case AdResultTypes::clicked: return "clicked";
    case AdResultTypes::canceled: return "canceled";
    case AdResultTypes::success: return "success";
    case AdResultTypes::not_available: return "not_available";
    case AdResultTypes::start: return "start";
    case AdResultTypes::cancel: return "cancel";
  }
  return "?";
}

}  // namespace Ravelin
