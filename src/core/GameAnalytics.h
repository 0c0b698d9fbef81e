// The analytics events the core sends (a round's start and finish, a rank reached, a tournament
// ended, a skin opened), declared below the analytics folder: AnaliticsManager implements them
// and is the one sink while it holds its instance; without it nothing is sent.
#pragma once

#include <string>

class GameAnalytics {
 public:
  /// The analytics manager, or nullptr.
  static GameAnalytics* Instance() { return s_instance; }

  virtual void SendStartGame() = 0;
  /// `result`: "dead", "kill_all" or "time_out"; `time`: whole seconds played.
  virtual void SendEndGame(int place, int score, int time, const std::string& result) = 0;
  /// `place`: how the skin was opened, "chest", "shop" or "rank".
  virtual void SendSkinUnlock(const std::string& name, const std::string& place) = 0;
  virtual void SendRankUp() = 0;
  virtual void SendTournamentEnd() = 0;

 protected:
  ~GameAnalytics() = default;
  /// The implementer takes the one sink when it claims its instance and gives it back at its end.
  static void SetInstance(GameAnalytics* sink) { s_instance = sink; }

 private:
  static inline GameAnalytics* s_instance = nullptr;
};
