/*
 * Keeps a signed-in flag and stores each leaderboard's best score as a preference under a key
 * built from its id. Reporting a score and showing a leaderboard both need that flag, so a
 * successful SignIn comes first; BestScore reads without it. Callbacks run before the call
 * returns.
 */
#include "platform/services/GameServices.h"

#include "platform/config/Config.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace bt {

void GameServices::Configure(const Config& config) {
  m_leaderboardId = config.Get("leaderboard_id", m_leaderboardId);
  m_failSilentSignIn = config.GetBool("game_services_fail_sign_in", false);
}

void GameServices::SignIn(bool prompt, const std::function<void(bool)>& done) {
  if (!prompt && m_failSilentSignIn) {
    Log::Info("GameServices: the silent sign-in failed; the player stays signed out");
    if (done) done(false);
    return;
  }
  m_signedIn = true;
  if (done) done(true);
}

std::string GameServices::StoreKey(const std::string& leaderboardId) { return "GameServices.Best." + leaderboardId; }

void GameServices::ReportScore(int score, const std::string& leaderboardId, const std::function<void(bool)>& done) {
  if (!m_signedIn) {
    if (done) done(false);
    return;
  }
  PreferenceStore& store = Preferences::Store();
  const std::string key = StoreKey(leaderboardId);
  bool ok = true;
  // Only a higher score is written: with 7 stored, a 5 leaves the store alone and still reports
  // success, while a 9 replaces it. HasKey lets a first score through, because the fallback here
  // is the score itself.
  if (!store.HasKey(key) || store.GetInt(key, score) < score) ok = store.SetInt(key, score);
  if (done) done(ok);
}

int GameServices::BestScore(const std::string& leaderboardId) const {
  return Preferences::Store().GetInt(StoreKey(leaderboardId), -1);
}

bool GameServices::ShowLeaderboard(const std::string& leaderboardId) {
  if (!m_signedIn) return false;
  ++m_shown;
  int best = BestScore(leaderboardId);
  // The id identifies the build to outside services, so it stays out of the log.
  if (best < 0) Log::Info("Leaderboard: no score reported yet");
  else Log::Info("Leaderboard: best level {}", best);
  return true;
}

}  // namespace bt
