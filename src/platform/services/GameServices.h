// The game-services account of the platform: sign-in, the signed-in query, leaderboard score
// reports and the leaderboard screen. On this desktop there is no outside account, so sign-in
// always succeeds and every leaderboard keeps its best reported score in the preference store.
// The game's leaderboard id is the setting "leaderboard_id"; "game_services_fail_sign_in" makes a
// sign-in without a prompt fail (the signed-out path).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace bt {

class Config;

class GameServices : public EngineService {
 public:
  explicit GameServices(Engine& engine) : EngineService(engine) {}

  /// Takes the leaderboard id from the settings (key "leaderboard_id").
  void Configure(const Config& config);
  void SetFailSilentSignIn(bool fail) { m_failSilentSignIn = fail; }
  const std::string& LeaderboardId() const { return m_leaderboardId; }

  bool IsSignedIn() const { return m_signedIn; }
  /// Starts a sign-in (`prompt`: the player may be asked); `done(success)` follows once.
  void SignIn(bool prompt, const std::function<void(bool)>& done = {});
  /// Reports a score; the leaderboard keeps the best one. `done(success)` follows once; false
  /// when no user is signed in.
  void ReportScore(int score, const std::string& leaderboardId, const std::function<void(bool)>& done = {});
  /// The best score reported to that leaderboard, or -1 when none was.
  int BestScore(const std::string& leaderboardId) const;
  /// Shows the leaderboard screen (on this desktop: a log line with the best score); false,
  /// showing nothing, when no user is signed in.
  bool ShowLeaderboard(const std::string& leaderboardId);
  /// How often a leaderboard screen was shown in this run.
  int ShownCount() const { return m_shown; }

 private:
  static std::string StoreKey(const std::string& leaderboardId);

  std::string m_leaderboardId = "level";
  bool m_signedIn = false;
  bool m_failSilentSignIn = false;
  int m_shown = 0;
};

}  // namespace bt
