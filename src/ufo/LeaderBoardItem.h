// One saucer of the round as the live leaderboard and the name tags over the saucers list it.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Object.h"

class Player_ColliderManager;
class UFO_Logic;

struct LeaderBoardItem {
  /// 1-based place, written when the record enters a display list.
  int Place = 0;
  /// The saucer's size and score keeper; none once the saucer is destroyed.
  bt::Ref<Player_ColliderManager> PlayerColliderManager;
  std::string Name;
  bool IsBot = true;
  bt::Ref<UFO_Logic> UfoLogic;
  bt::Color PlayerColor = bt::Color::White();
};
