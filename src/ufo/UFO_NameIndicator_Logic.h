// The name tags above the saucers.
// (So far only the call the round controller makes; the tags come with the saucer.)
#pragma once

#include <vector>

#include "hud/LeaderBoardItem.h"
#include "platform/core/Behaviour.h"

class UFO_NameIndicator_Logic : public bt::Behaviour {
 public:
  /// Creates one tag per leaderboard entry.
  virtual void SpawnIndicators(const std::vector<LeaderBoardItem>& /*items*/) {}
};
