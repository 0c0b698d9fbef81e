/*
 * Runs one round of the game scene, from readying it to a single end. OnStart fills the booster
 * pool and subscribes to the event hub, whose events then drive GameStart, the pause, the menu's
 * booster and the player's loss. GameStart launches the RoundTimer routine, and the countdown,
 * Update and ForceEndGame all come together in EndRound, where _isGameFinished lets only the first
 * cause through. The result is reported a moment later by SendEndgameValues. Spawners take
 * boosters out of _bonuses with GetAviableBonus and hand them back through ReturnBonus.
 */
#include "core/GameController.h"

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameAnalytics.h"
#include "core/GameManager.h"
#include "core/RoundParts.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace {

const bt::Vector3 kPoolPosition(0.0f, -1000.0f, 0.0f);
// The comparison is strict: a loss with exactly 10 s left ends the round, while one with 10.5 s
// left can still bring the revive offer.
constexpr float kReviveMinTimeLeft = 10.0f;  // [s]
constexpr float kResultReportDelay = 0.15f;  // [s] of scaled time

const BonusDatabase* Boosters() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->BonusDatabase.get() : nullptr;
}

}  // namespace

GameController::GameController() { RequestTicks(bt::kTickUpdate); }

void GameController::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void GameController::OnDestroy() {
  // Only the claimed controller clears the instance, so the end of a duplicate leaves the live one
  // reachable.
  if (s_instance.Get() == this) s_instance.Reset();
}

// Readying the round, when the controller is first enabled.
void GameController::OnStart() {
  if (Parts) RoundTimeStart = Parts->RoundLength();
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameStartedAction.Subscribe(this, &GameController::GameStart);
    hub->OnAddStartBonusAction.Subscribe(this, &GameController::SpawnBonusForPlayer);
    hub->OnPlayerWasEatedAction.Subscribe(this, &GameController::PlayerLoseEndGame);
    hub->OnGamePauseAction.Subscribe(this, &GameController::StopGame);
  }
  SetGameState(::GameState::Ready);
  KillCount = 0;
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->HasKey = false;
  _isGameStoped = false;

  _bonuses.clear();
  // One pickup is made per database entry, so the pool never grows by itself: once all are taken,
  // spawners get nullptr until one is returned.
  if (const BonusDatabase* boosters = Boosters())
    for (const BonusTemplate& entry : boosters->AllBonuses)
      _bonuses.emplace_back(GetScene().Instantiate(entry.Template, kPoolPosition, bt::Quaternion::Identity()));
}

void GameController::OnDisable() {
  EventManager* hub = EventManager::Instance();
  if (!hub) return;
  hub->OnGameStartedAction.Unsubscribe(this, &GameController::GameStart);
  hub->OnAddStartBonusAction.Unsubscribe(this, &GameController::SpawnBonusForPlayer);
  hub->OnPlayerWasEatedAction.Unsubscribe(this, &GameController::PlayerLoseEndGame);
  hub->OnGamePauseAction.Unsubscribe(this, &GameController::StopGame);
}

void GameController::SetGameState(::GameState state) {
  _gameState = state;
  if (EventManager* hub = EventManager::Instance()) hub->OnGameStateChange.Raise(state);
}

void GameController::GameStart() {
  // One round per controller: a second start would run a second timer and spawn twice.
  if (_isGameStarted) {
    bt::Log::Warning("GameController: the round has already started; a second start is ignored");
    return;
  }
  // Set before the Start state is raised, so a listener that asks for a start in response meets
  // the guard above.
  _isGameStarted = true;
  SetGameState(::GameState::Start);
  StartRoutine(RoundTimer());
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->LevelStarts();
  if (GameAnalytics* analytics = GameAnalytics::Instance()) analytics->SendStartGame();
  int tries = Ravelin::CustomPrefs::Get(PrefKeys::TryCountOnMap);
  // Saturating, so the count stops at the int maximum instead of wrapping to a negative number.
  // GameManager::GetRewardForRank sets it back to 0 when a rank opens a map.
  Ravelin::CustomPrefs::Set(PrefKeys::TryCountOnMap, bt::Mathf::SaturatingAdd(tries, 1));
  if (Parts) Parts->SpawnRivals(*this);
  else bt::Log::Warning("GameController: no round parts; the round starts without bots");
}

bt::Routine GameController::RoundTimer() {
  // Replaces whatever SetRoundTime stored before the countdown began.
  m_roundTime = RoundTimeStart;
  while (true) {
    if (m_roundTime <= 0.0f) {
      GameEnd();
      co_return;
    }
    // While stopped, the routine keeps running and raises the unchanged time each frame. The zero
    // check comes before the subtraction, so listeners can receive a value slightly below zero:
    // 0.01 s left and a 0.02 s frame raise -0.01.
    if (!_isGameStoped) m_roundTime -= GetTime().DeltaTime();
    RoundTimeChange.Raise(m_roundTime);
    co_await bt::WaitFrame{};
  }
}

void GameController::Update() {
  // Catches a time that has dropped below zero without waiting for the routine's next pass.
  // Whichever of the two comes second finds the round finished and does nothing. The strict
  // comparison matters, because m_roundTime is 0 before the countdown sets it.
  if (_isGameStarted && !_isGameFinished && m_roundTime < 0.0f) GameEnd();
}

void GameController::StopGame(bool stop) {
  _isGameStoped = stop;
  // Resuming sets the scale to 1, not to the value it had before the pause.
  GetEngine().GetTime().SetTimeScale(stop ? 0.0f : 1.0f);
}

void GameController::PlayerLoseEndGame() {
  // The offer is made once per round. This path returns with the round still open, so a player who
  // is not revived must be reported lost again; that second call fails the _isPlayerRevived test
  // and ends the round.
  if (m_roundTime > kReviveMinTimeLeft && !_isPlayerRevived && Parts && Parts->ReviveVideoReady()) {
    _isPlayerRevived = true;
    if (EventManager* hub = EventManager::Instance()) hub->OnShowRivivePanelAction.Raise();
    return;
  }
  ForceEndGame(true);
}

void GameController::DestroyPool() {
  // Reaches only the boosters still in the pool; those handed out by GetAviableBonus have left the
  // list and stay in the scene.
  for (auto& bonus : _bonuses)
    if (bonus) GetScene().Destroy(bonus.Get());
  _bonuses.clear();
}

void GameController::ForceEndGame(bool isPlayerLose) {
  EndRound(isPlayerLose ? RoundEnd::PlayerAbducted : RoundEnd::LastRival);
}

void GameController::GameEnd() { EndRound(RoundEnd::TimeOut); }

void GameController::EndRound(RoundEnd cause) {
  // An abduction or the last rival end the round from outside its countdown, which stops
  // here; a time-out comes from the countdown itself, which ends on its own.
  if (cause != RoundEnd::TimeOut) StopAllRoutines();
  if (_isGameFinished) return;
  // A time-out writes neither flag here. GameManager::SetRewardForRank sets IsWin from the final
  // place in any case.
  if (cause != RoundEnd::TimeOut) {
    IsPlayerLose = cause == RoundEnd::PlayerAbducted;
    if (GameManager* manager = GameManager::Instance()) manager->IsWin = !IsPlayerLose;
  }
  DestroyPool();
  // A round survived earns a key.
  if (cause != RoundEnd::PlayerAbducted)
    if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Keys(1);
  // Finished before anyone hears of the end, so an end requested by a listener is ignored.
  _isGameFinished = true;
  // Stored before the End state is raised, so its listeners can already read the result.
  GameResult = ResultName(cause);
  SetGameState(::GameState::End);
  if (EventManager* hub = EventManager::Instance()) hub->OnEndGameAction.Raise();
  // Place and score are read when the delay has passed, not now, so what listeners write in
  // response to the end is still reported.
  Invoke("SendEndgameValues", kResultReportDelay, [this] { SendEndgameValues(); });
}

const char* GameController::ResultName(RoundEnd cause) {
  switch (cause) {
    case RoundEnd::TimeOut: return "time_out";
    case RoundEnd::PlayerAbducted: return "dead";
    case RoundEnd::LastRival: return "kill_all";
  }
  // Reached only by a value outside the enumeration.
  return "time_out";
}

void GameController::SendEndgameValues() {
  // Turns the length into the time played: 120 s with 45.4 s left gives 74.6, reported as 75. It
  // must run once per round, since a second pass would subtract the time left again.
  RoundTimeStart = RoundTimeStart - m_roundTime;
  int played = static_cast<int>(bt::Mathf::RoundHalfToEven(RoundTimeStart));
  if (GameAnalytics* analytics = GameAnalytics::Instance())
    analytics->SendEndGame(PlayerPlace, PlayerScore, played, GameResult);
}

bt::Entity* GameController::GetAviableBonus() {
  // Entries whose entity has been destroyed are dropped first, so the draw picks among live
  // boosters and an empty list really means none is left.
  std::erase_if(_bonuses, [](const bt::Ref<bt::Entity>& b) { return !b; });
  if (_bonuses.empty()) return nullptr;
  size_t index = static_cast<size_t>(GetRandom().Range(0, static_cast<int>(_bonuses.size())));
  bt::Entity* bonus = _bonuses[index].Get();
  // Leaving the list keeps the same booster from being handed out twice before it returns.
  _bonuses.erase(_bonuses.begin() + static_cast<std::ptrdiff_t>(index));
  if (Parts) Parts->ShowIndicator(*bonus, true);
  bonus->SetActive(true);
  return bonus;
}

// Return each booster once: nothing checks for duplicates, and an entity listed twice could be
// given to two spawners.
void GameController::ReturnBonus(bt::Entity* bonus) {
  if (!bonus) return;
  bonus->SetLocalScale(bt::Vector3::One());
  bonus->SetPosition(kPoolPosition);
  if (Parts) Parts->ShowIndicator(*bonus, false);
  _bonuses.emplace_back(bonus);
  bonus->SetActive(false);
  bonus->SetParent(nullptr);
}

void GameController::SpawnBonusForPlayer(BonusType type) {
  const BonusDatabase* boosters = Boosters();
  bt::Entity* player = Player();
  if (!boosters) return;
  if (!player) {
    bt::Log::Warning("GameController: no player saucer to place the {} booster at", ::ToString(type));
    return;
  }
  bt::Vector3 at = player->Position();
  // Creates a fresh pickup outside the pool, at height 0 below or above the saucer. If several
  // entries share the type, each is created and SpawnedPlayerBooster keeps the last.
  for (const BonusTemplate& entry : boosters->AllBonuses)
    if (entry.BonusType == type)
      SpawnedPlayerBooster = GetScene().Instantiate(entry.Template, bt::Vector3(at.x, 0.0f, at.z),
                                                    bt::Quaternion::Identity());
}

void GameController::SetSelectedUFO() {
  GameManager* manager = GameManager::Instance();
  std::string fallback;
  // The first skin of the manager's catalogue stands in when no choice is stored; the model itself
  // is then looked up in m_shopData.
  if (manager && manager->StoreItemsDatabase && !manager->StoreItemsDatabase->AllUFOList.empty())
    fallback = manager->StoreItemsDatabase->AllUFOList.front()->Name;
  std::string name = Ravelin::CustomPrefs::Get(PrefKeys::SelectedUFO, fallback);
  if (name.empty()) return;
  bt::Entity* player = Player();
  if (!player || !m_shopData) return;
  if (Parts) Parts->RemoveSkinModel(*player);
  StoreUFO* skin = m_shopData->GetUFOByName(name);
  if (!skin) {
    bt::Log::Error("GameController: the skin catalogue is empty; the saucer keeps its model");
    return;
  }
  GetScene().Instantiate(skin->Template, player);
}
