// The live leaderboard of the round.
// (So far only what the round controller calls; ranking, refresh and the round's result come
// with the HUD.)
#pragma once

#include <vector>

#include "hud/LeaderBoardItem.h"
#include "platform/core/Behaviour.h"

class LeaderboardLogic : public bt::Behaviour {
 public:
  static LeaderboardLogic* Instance() { return s_instance; }

  std::vector<LeaderBoardItem> AllLeaderBoardItems;

  /// Starts the 0.2-second refresh once every bot is placed.
  virtual void StartUpdateLeaderBoard() {}

  void OnCreate() override {
    if (!s_instance) s_instance = this;
  }
  void OnDestroy() override {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  static inline LeaderboardLogic* s_instance = nullptr;
};
