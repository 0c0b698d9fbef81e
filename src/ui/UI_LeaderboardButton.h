// Opens the game-services leaderboard: at once for a signed-in player, else after a sign-in
// that reports success (any other result leaves it closed).
#pragma once

#include "platform/core/Behaviour.h"

class UI_LeaderboardButton : public bt::Behaviour {
 public:
  void OnClick();
};
