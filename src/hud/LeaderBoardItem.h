// One saucer of the round on the live leaderboard.
#pragma once

#include <string>

#include "platform/core/Color.h"

class Player_ColliderManager;
class UFO_Logic;

struct LeaderBoardItem {
  int Place = 0;
  Player_ColliderManager* PlayerColliderManager = nullptr;
  std::string Name;
  bool IsBot = true;
  UFO_Logic* UfoLogic = nullptr;
  bt::Color PlayerColor;
};
