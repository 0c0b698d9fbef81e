// The round's HUD panel: makes the leaderboard display when a round starts and removes it
// when the scene is reloaded. Its panel group, if it has one, shows from the round's start,
// and so does the start countdown, which waits inactive until then.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class GamePanel : public bt::Behaviour {
 public:
  /// The leaderboard display.
  bt::Template UI;
  /// The round's start countdown (an inactive entity switched on as the round starts), or none.
  bt::Ref<bt::Entity> StartTimer;

  bt::Entity* LeaderBoard() const { return _leaderBoard.Get(); }

  void CreateLeaderBoard();
  void RemoveLeaderBoard();
  void ShowStartTimer();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  bt::Ref<bt::Entity> _leaderBoard;
  bool m_subscribed = false;
};
