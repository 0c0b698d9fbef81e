// The live leaderboard of the round: one record per saucer, re-ranked by score five times a
// second with a stable sort (a tie never overtakes), a crown on the leader, and a short display
// list — the top three plus the player's own line. It ends the round when the player is the
// last saucer of a round that began with rivals, and at the round's end hands the player's
// place and score to the round controller and the progression manager.
#pragma once

#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "ufo/LeaderBoardItem.h"

class LeaderboardLogic : public bt::Behaviour {
 public:
  /// Seconds between two refreshes.
  static constexpr float kRefreshPeriod = 0.2f;
  /// Lines of the display list taken from the top.
  static constexpr size_t kTopLines = 3;

  static LeaderboardLogic* Instance() { return s_instance; }

  /// Every saucer of the round, in the order of the last sort.
  std::vector<LeaderBoardItem> AllLeaderBoardItems;
  /// Raised with the display list after every refresh.
  bt::Action<const std::vector<LeaderBoardItem>&> OnLeaderBoardAction;

  /// Saucers on the board when the refresh started.
  int UfoStartCount() const { return _UFOStartCount; }

  void AddUFO(Player_ColliderManager* ufo);
  void RemoveUFO(Player_ColliderManager* ufo);
  /// Looks names, models and colours up again, counts the saucers and starts the 0.2-second
  /// refresh; called once every bot is placed.
  virtual void StartUpdateLeaderBoard();
  void UpdateLeaderBoard();
  /// At the round's end: the player's place and score to the round controller, the place to
  /// the progression manager; stops the refresh.
  void SetRewards();

  /// The top lines of `sorted` with their places, plus the player's line when it is not among
  /// them, written over `shown` (its records and names keep their storage between refreshes).
  static void DisplayList(std::vector<LeaderBoardItem>& sorted, std::vector<LeaderBoardItem>& shown);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bt::Routine Refresh();
  void SortByScore();
  /// Crowns the top saucer once it leads on score: above every other (alone: above 0); on a tie
  /// at the top the saucer that led keeps it, and at a level start nobody wears it.
  void ShowCrown();

  static inline LeaderboardLogic* s_instance = nullptr;

  int _UFOStartCount = 0;
  bt::RoutineId m_refresh = bt::kNoRoutine;
  bool m_subscribed = false;
  std::vector<LeaderBoardItem> m_shown;  // the last display list
  bt::Ref<UFO_Logic> m_crowned;          // who wears the crown
};
