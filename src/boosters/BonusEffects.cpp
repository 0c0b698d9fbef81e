// The booster effects on a saucer: speed, size, laser time and the revive protection.
#include "boosters/DestroyBonus.h"
#include "boosters/GodModeBonus.h"
#include "boosters/SizeBonus.h"
#include "boosters/SpeedBonus.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/BonusDatabase.h"
#include "data/UFO_Database.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "ufo/AbductedItem.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"

namespace {
const BonusDatabase* Tuning() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->BonusDatabase ? gm->BonusDatabase.get() : nullptr;
}
float BaseSpeed(const Player_Move& move) { return move.Data ? move.Data->Speed : move.MoveSpeed(); }

}  // namespace

// ---- SpeedBonus ----

bool SpeedBonus::IsPlayer() const { return GetEntity().GetBehaviour<Player_Input>() != nullptr; }

void SpeedBonus::OnStart() {
  const BonusDatabase* db = Tuning();
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(move->MoveSpeed() * (db ? db->SpeedBonusCoef : 1.0f));
  StartCountdown();
  if (IsPlayer()) StartRoutine(ChangeCameraFOV(true, 1.0f));
}

float SpeedBonus::BonusTime() const {
  const BonusDatabase* db = Tuning();
  return db ? db->SpeedBonusTime : 0.0f;
}

void SpeedBonus::TimeChange() {
  if (!CountDownToEnd()) return;
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(BaseSpeed(*move));
  if (IsPlayer()) StartRoutine(ChangeCameraFOV(false, 1.0f));
  else GetScene().Destroy(this);
}

bt::Routine SpeedBonus::ChangeCameraFOV(bool active, float time) {
  const BonusDatabase* db = Tuning();
  float add = db ? db->SpeedBonusAddFOV : 0.0f;
  bt::Camera* cam = bt::Camera::Main(GetScene());
  if (!cam || add <= 0.0f || time <= 0.0f) {
    if (!active) GetScene().Destroy(this);
    co_return;
  }
  float s = cam->FieldOfView();
  if (active) {
    while (cam->FieldOfView() <= s + add) {
      cam->SetFieldOfView(cam->FieldOfView() + add * GetTime().DeltaTime() / time);
      co_await bt::WaitFrame{};
    }
  } else {
    float target = s - add;
    while (cam->FieldOfView() >= target) {
      cam->SetFieldOfView(cam->FieldOfView() - add * GetTime().DeltaTime() / time);
      co_await bt::WaitFrame{};
    }
    cam->SetFieldOfView(target);
    GetScene().Destroy(this);
  }
}

// ---- SizeBonus ----

void SizeBonus::OnStart() {
  const BonusDatabase* db = Tuning();
  m_levels = db ? db->SizeBonusCoef : 0;
  if (auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>()) cm->Grow(true, m_levels);
  StartCountdown();
}

float SizeBonus::BonusTime() const {
  const BonusDatabase* db = Tuning();
  return db ? db->SizeBonusTime : 0.0f;
}

void SizeBonus::TimeChange() {
  if (!CountDownToEnd()) return;
  if (auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>()) cm->Grow(false, m_levels);
  GetScene().Destroy(this);
}

// ---- GodModeBonus ----

void GodModeBonus::OnStart() {
  m_started = true;
  const BonusDatabase* db = Tuning();
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) item->SetIsAbducted(true);
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(move->MoveSpeed() * (db ? db->GMSpeedCoef : 1.0f));
  GetScene().Destroy(this, db ? db->GMTime : 0.0f);
}

void GodModeBonus::OnDestroy() {
  if (!m_started) return;
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(BaseSpeed(*move));
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) item->SetIsAbducted(false);
}

// ---- DestroyBonus ----

void DestroyBonus::OnStart() { StartCountdown(); }

float DestroyBonus::BonusTime() const {
  const BonusDatabase* db = Tuning();
  return db ? db->DBTime : 0.0f;
}

void DestroyBonus::TimeChange() {
  TimeToDestroy -= GetTime().DeltaTime();
  if (TimeToDestroy <= 0.0f) GetScene().Destroy(this);
}
