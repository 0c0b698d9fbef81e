/*
 * Keeps one bot's tuning in step with its difficulty and its navigation agent in step with its
 * saucer. UpdateStats copies the entry for MyBotDifficulty out of the database, so the difficulty
 * has to be set before it runs. UpdateOffset is driven by the event hub between OnStart and
 * OnDestroy, and a routine expires the last target after a delay.
 */
#include "bots/GlobalDataManager.h"

#include "core/EventManager.h"
#include "data/Bots_Database.h"
#include "data/UFO_Database.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "ufo/Player_Move.h"
#include "world/AbductedItem.h"

namespace {
// A row too short for the difficulty yields the fallback: with two entries, indexes 0 and 1 are
// read and index 2 is not.
float At(const std::vector<float>& row, BotDifficulty d, float fallback) {
  auto i = static_cast<size_t>(d);
  return i < row.size() ? row[i] : fallback;
}
}  // namespace

// The references are found at creation, so that checks and activities may use them from
// their first call whatever order the bot's behaviours start in.
void GlobalDataManager::OnCreate() {
  if (auto* item = GetEntity().GetBehaviourInParent<AbductedItem>()) myRootTransform = &item->GetEntity();
  myAgent = GetEntity().GetBehaviourInParent<bt::NavAgent>();
  myPlayer = GetEntity().GetBehaviourInParent<Player_Move>();
}

void GlobalDataManager::OnStart() {
  if (auto* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &GlobalDataManager::UpdateOffset);
    m_subscribed = true;
  }
}

void GlobalDataManager::OnDestroy() {
  if (!m_subscribed) return;
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &GlobalDataManager::UpdateOffset);
}

float GlobalDataManager::Scale() const {
  bt::Entity* root = myRootTransform.Get();
  return root ? root->LocalScale().x : 1.0f;
}

void GlobalDataManager::UpdateStats() {
  if (!m_botDatabase) return;
  const Bots_Database& db = *m_botDatabase;
  float base = m_baseUFOdatabase ? m_baseUFOdatabase->Speed : Speed;
  Speed = base * At(db.SpeedChangeCoeff, MyBotDifficulty, 1.0f);
  HuntTime = At(db.HuntTime, MyBotDifficulty, HuntTime);
  _foodDetectRadius = At(db.FoodDetectRadiuses, MyBotDifficulty, 0.0f);
  _playerDetectRadius = At(db.PlayerDetectRadiuses, MyBotDifficulty, 0.0f);
  _powerUpDetectRadius = At(db.PowerUpDetectRadiuses, MyBotDifficulty, 0.0f);
  _retreatDetectRadius = At(db.RetreatRadiuses, MyBotDifficulty, 0.0f);
  _retreatDistance = At(db.RetreatDistances, MyBotDifficulty, 0.0f);
}

void GlobalDataManager::UpdateOffset() {
  bt::NavAgent* agent = myAgent.Get();
  Player_Move* move = myPlayer.Get();
  if (!agent || !move || !agent->Enabled()) return;
  float scale = Scale();
  // The root's scale is divided out: a flight height of 6 at scale 2 gives an offset of 3. A scale
  // of zero or less skips the division.
  agent->SetBaseOffset(scale > 0.0f ? move->FlyHight() / scale : move->FlyHight());
  // The direction marker under the saucer follows where the agent takes it.
  bt::Vector3 v = agent->Velocity().Flat();
  // Below a speed of 0.1 (0.01 squared) the marker keeps its last direction, as a near-zero vector
  // has no useful one.
  if (v.SqrMagnitude() > 0.01f) move->SetMoveDirection(v.Normalized());
}

void GlobalDataManager::ResetLastTarget(AbductedItem* target) {
  // One wait runs at a time; a new call restarts the delay.
  if (myRoutine != bt::kNoRoutine) StopRoutine(myRoutine);
  myRoutine = bt::kNoRoutine;
  if (LastTarget) myRoutine = StartRoutine(ForgetLastTarget(target));
}

bt::Routine GlobalDataManager::ForgetLastTarget(bt::Ref<AbductedItem> target) {
  co_await bt::WaitSeconds{m_resetTargetTime};
  // A last target replaced during the wait is kept.
  if (LastTarget.Get() == target.Get()) LastTarget.Reset();
  myRoutine = bt::kNoRoutine;
}
