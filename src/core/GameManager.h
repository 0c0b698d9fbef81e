// The long-lived progression manager: holds the data assets every subsystem reads (it is the
// game's DataRoster), the player's rank level and XP with the rules for earning them, the
// round's pending rewards, the flags of the round just played, and it starts every round by
// loading "GameScene" again. Its level is reported to the game-services leaderboard on save.
#pragma once

#include <string>
#include <utility>

#include "data/DataRoster.h"
#include "data/Rank.h"
#include "platform/core/Behaviour.h"

class GameManager : public bt::Behaviour, public DataRoster {
 public:
  /// XP shown as needed at the top rank, where no level is left to reach.
  static constexpr int kTopRankMaxXp = 999999999;
  static constexpr const char* kGameScene = "GameScene";
  /// Player level from which a round's result moves the bots' difficulty.
  static constexpr int kLevelForDifficulty = 3;

  GameManager() = default;
  /// A manager holding the roster loaded before it (the boot loads and checks it first).
  explicit GameManager(DataRoster roster) : DataRoster(std::move(roster)) {}

  static GameManager* Instance() { return s_instance; }

  /// Current rank level, 0 = lowest; index into RanksDatabase.Ranks.
  int PlayerLevel = 0;
  /// XP earned within the current level.
  int PlayerXp = 0;
  /// XP needed to leave the current level: the next rank's XpToNext; kTopRankMaxXp at the top.
  int PlayerMaxXp = 0;
  /// The player's place in the round just played, 0 = first.
  int PlayerPlace = 0;
  /// Gems earned in the round just played, not yet credited.
  int CollectedGems = 0;
  /// XP earned in the round just played, not yet credited.
  int PlayerAddingXP = 0;
  /// The rank of PlayerLevel (an entry of RanksDatabase), or null without a ladder.
  const Rank* CurRank = nullptr;
  /// The rank above, null at the top.
  const Rank* NextRank = nullptr;
  bool IsTournament = false;
  bool IsWin = false;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Writes "PlayerLevel" and "PlayerXP"; reports the level to the leaderboard when signed in.
  void Save();
  /// Credits the round's pending XP and, unless `withGems` is false (an up-rank bought after
  /// the round was paid), its gems; rises at most one level per call.
  void AddXP(bool withGems = true);
  /// Makes the pending XP exactly what the next level needs.
  void UpRank();
  /// Settles the round just played from the player's 0-based place.
  void SetRewardForRank(int place);
  /// Grants a rank's reward.
  void GetRewardForRank(RankRewardType type, int count);
  /// Plays with the hard end-of-round table, loaded again from the resources.
  void ChangeGameMode();
  /// Clears the pending rewards and loads "GameScene" anew.
  void RestartGame();
  /// The rank of the ladder at `level`, or nullptr past either end.
  const Rank* RankAt(int level) const;
  /// XP needed to leave `level`: the XpToNext of the rank above it; kTopRankMaxXp at the top.
  /// The one answer every display of a rank's progress uses.
  int XpNeededAt(int level) const;

 private:
  int RankCount() const;
  /// The ranks and threshold that follow from PlayerLevel.
  void SetRanksForLevel();
  void OnSceneLoaded(const std::string& name);

  bool m_subscribed = false;
  static inline GameManager* s_instance = nullptr;
};
