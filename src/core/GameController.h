// The round controller of the game scene: readies the round, starts it when the player leaves
// the menu, counts the round time down, pauses it (time scale 0) for the revive offer and ends
// it once — time out, the player abducted, or every rival gone. It also owns the pool of
// booster pick-ups the map's spawners draw from, places the menu's booster next to the
// player, dresses the player's saucer in the selected skin and reports the result.
#pragma once

#include <string>
#include <vector>

#include "data/BonusType.h"
#include "core/GameState.h"
#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"

class RoundParts;
class StoreItemsDatabase;
class SpawnPlayers;
class LeaderboardLogic;
class UFO_NameIndicator_Logic;
class UI_LevelProgressPanel;

class GameController : public bt::Behaviour {
 public:
  GameController();

  /// The current round's controller, or nullptr.
  static GameController* Instance() { return s_instance.Get(); }

  /// The skin catalogue; set in the scene.
  StoreItemsDatabase* m_shopData = nullptr;
  /// The subsystems above the core that a round uses; set in the scene.
  const RoundParts* Parts = nullptr;
  bt::Ref<SpawnPlayers> spawnPlayers;
  bt::Ref<LeaderboardLogic> leaderboardLogic;
  bt::Ref<UFO_NameIndicator_Logic> ufoIndicators;

  /// Length of the round [s]; replaced by the time played when the result is reported.
  float RoundTimeStart = 0.0f;
  bt::Ref<bt::Entity> SpawnedPlayerBooster;
  int KillCount = 0;
  bool IsPlayerLose = false;
  /// 1 = first; written by the live leaderboard at the end.
  int PlayerPlace = 0;
  int PlayerScore = 0;
  /// "time_out", "dead" or "kill_all".
  std::string GameResult;
  bt::Action<UI_LevelProgressPanel*> OnProgressBarChange;
  /// The time left [s], every frame of the round.
  bt::Action<float> RoundTimeChange;

  /// Time left in the round [s].
  float RoundTime() const { return m_roundTime; }
  /// Sets the time left [s]; the round ends when it runs out.
  void SetRoundTime(float seconds) { m_roundTime = seconds; }
  bt::Entity* Player() const { return m_player.Get(); }
  void SetPlayer(bt::Entity* player) { m_player = player; }
  ::GameState GameState() const { return _gameState; }
  /// Stores the state, then raises OnGameStateChange with it.
  void SetGameState(::GameState state);
  bool IsGameFinished() const { return _isGameFinished; }
  /// Scaled time stands still: the round is paused.
  bool IsGameStoped() const { return _isGameStoped; }
  bool IsGameStarted() const { return _isGameStarted; }

  /// What ends a round: the time running out, the player's saucer abducted (once no revive
  /// follows), or the last rival gone. Every cause comes to one EndRound.
  enum class RoundEnd { TimeOut, PlayerAbducted, LastRival };
  /// The result line's and the analytics' name of the cause ("time_out", "dead", "kill_all").
  static const char* ResultName(RoundEnd cause);

  /// Ends the round now: abducted (`isPlayerLose`) or with the last rival gone.
  void ForceEndGame(bool isPlayerLose);
  void SetSelectedUFO();
  /// A random pooled booster, activated with its indicator shown; nullptr when none is left.
  bt::Entity* GetAviableBonus();
  void ReturnBonus(bt::Entity* bonus);

  // Hub handlers.
  void GameStart();
  void SpawnBonusForPlayer(BonusType type);
  void PlayerLoseEndGame();
  void StopGame(bool stop);

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bt::Routine RoundTimer();
  void GameEnd();
  /// The one end of a round, in one order: stop the countdown (unless it ended the round),
  /// once only; the win, the booster pool, a key for a round survived, the result, the End
  /// state and OnEndGameAction; the result report follows after kResultReportDelay.
  void EndRound(RoundEnd cause);
  void DestroyPool();
  void SendEndgameValues();

  static inline bt::Ref<GameController> s_instance;

  std::vector<bt::Ref<bt::Entity>> _bonuses;
  bt::Ref<bt::Entity> m_player;
  float m_roundTime = 0.0f;
  ::GameState _gameState = ::GameState::Load;
  bool _isGameStoped = false;
  bool _isPlayerRevived = false;
  bool _isGameFinished = false;
  bool _isGameStarted = false;
};
