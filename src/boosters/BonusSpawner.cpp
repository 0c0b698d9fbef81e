/*
 * Counts down on the round's update event and then places one pooled booster on this spot. OnStart
 * sets the first delay and listens for the round's start, which begins the countdown; SpawnBonus
 * ends it. m_subscribed and m_counting track the two sets of subscriptions separately.
 */
#include "boosters/BonusSpawner.h"

#include "boosters/Bonus.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/BonusDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

void BonusSpawner::OnStart() {
  const BonusDatabase* db = BoosterTuning();
  _timeToSpawn = db ? db->DelayForFirstSpawn : 0.0f;
  EventManager* hub = EventManager::Instance();
  if (!hub) return;
  hub->OnGameStartedAction.Subscribe(this, &BonusSpawner::StartTimer);
  hub->OnEndGameAction.Subscribe(this, &BonusSpawner::EndGame);
  m_subscribed = true;
}

void BonusSpawner::OnDisable() {
  SubscribeCountdown(false);
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameStartedAction.Unsubscribe(this, &BonusSpawner::StartTimer);
    hub->OnEndGameAction.Unsubscribe(this, &BonusSpawner::EndGame);
  }
  m_subscribed = false;
}

void BonusSpawner::StartTimer() { SubscribeCountdown(true); }

void BonusSpawner::EndGame() { GetScene().Destroy(this); }

void BonusSpawner::SelfUpdate() {
  if (_timeToSpawn > 0.0f) {
    _timeToSpawn -= GetTime().DeltaTime();
    // Placement waits for the next tick: with 0.01 s left, a 0.02 s frame brings the timer to
    // -0.01 and returns.
    return;
  }
  SpawnBonus();
}

void BonusSpawner::SpawnBonus() {
  // Stopped first, so that an empty pool is not asked again every frame.
  SubscribeCountdown(false);
  const BonusDatabase* db = BoosterTuning();
  _timeToSpawn = db ? db->DelayForSpawn : 0.0f;
  GameController* round = GameController::Instance();
  bt::Entity* bonus = round ? round->GetAviableBonus() : nullptr;
  if (!bonus) return;
  _bonus = bonus;
  bonus->SetParent(&GetEntity(), false);
  bonus->SetLocalPosition(bt::Vector3::Zero());
  bonus->SetLocalRotation(bt::Quaternion::Identity());
}

void BonusSpawner::SubscribeCountdown(bool on) {
  EventManager* hub = EventManager::Instance();
  // Repeated calls with the same value do nothing, which prevents a double subscription and a
  // countdown at twice the speed.
  if (!hub || m_counting == on) return;
  if (on) hub->OnUpdate.Subscribe(this, &BonusSpawner::SelfUpdate);
  else hub->OnUpdate.Unsubscribe(this, &BonusSpawner::SelfUpdate);
  m_counting = on;
}
