// The booster effects on a saucer: speed, size, the laser's arming and the revive protection.
#include <optional>

#include "boosters/DestroyBonus.h"
#include "boosters/DestroyBonusCollider.h"
#include "boosters/GodModeBonus.h"
#include "boosters/SizeBonus.h"
#include "boosters/SpeedBonus.h"
#include "core/EventManager.h"
#include "data/BonusDatabase.h"
#include "data/UFO_Database.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "world/AbductedItem.h"

namespace {
// The speed an ending effect assigns outright, instead of dividing its coefficient back out.
// Without Data it is the current speed, so assigning it changes nothing.
float BaseSpeed(const Player_Move& move) { return move.Data ? move.Data->Speed : move.MoveSpeed(); }

}  // namespace

// ---- SpeedBonus ----

bool SpeedBonus::IsPlayer() const { return GetEntity().GetBehaviour<Player_Input>() != nullptr; }

void SpeedBonus::OnStart() {
  const BonusDatabase* db = BoosterTuning();
  // Must come before the widening below starts, so that an ended effect's narrowing does not pull
  // at the same field of view.
  m_viewBase = TakeOverEndedView();
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(move->MoveSpeed() * (db ? db->SpeedBonusCoef : 1.0f));
  StartCountdown();
  if (IsPlayer()) StartRoutine(ChangeCameraFOV(true, 1.0f));
}

// Finds effects on this saucer whose time is up but whose camera is still narrowing, removes them
// and returns the view they were heading for. With a base of 60 and 10 added, a new boost caught
// at 65 then widens to about 70, not 75.
std::optional<float> SpeedBonus::TakeOverEndedView() {
  std::optional<float> base;
  for (SpeedBonus* other : GetEntity().GetBehaviours<SpeedBonus>()) {
    if (other == this || !other->HasEnded()) continue;
    // Unset when the ended effect has not begun to narrow; the new one then starts from the
    // current view.
    if (other->m_narrowTarget) base = other->m_narrowTarget;
    GetScene().Destroy(other);
  }
  return base;
}

float SpeedBonus::BonusTime() const {
  const BonusDatabase* db = BoosterTuning();
  return db ? db->SpeedBonusTime : 0.0f;
}

void SpeedBonus::TimeChange() {
  if (!CountDownToEnd()) return;
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(BaseSpeed(*move));
  // The player's effect has to outlive its countdown, since the routine running on it narrows the
  // camera and destroys it at the end. Other saucers have no camera to restore and go at once.
  if (IsPlayer()) StartRoutine(ChangeCameraFOV(false, 1.0f));
  else GetScene().Destroy(this);
}

bt::Routine SpeedBonus::ChangeCameraFOV(bool active, float time) {
  const BonusDatabase* db = BoosterTuning();
  float add = db ? db->SpeedBonusAddFOV : 0.0f;
  bt::Camera* cam = bt::Camera::Main(GetScene());
  if (!cam || add <= 0.0f || time <= 0.0f) {
    // With nothing to animate, the closing call must still remove the effect, as TimeChange left
    // that to this routine.
    if (!active) GetScene().Destroy(this);
    co_return;
  }
  float s = m_viewBase && active ? *m_viewBase : cam->FieldOfView();
  if (active) {
    // Each frame adds its share of the whole: 10 degrees over 1 second at 0.02 seconds a frame is
    // 0.2 degrees. The loop ends just past s + add.
    while (cam->FieldOfView() <= s + add) {
      cam->SetFieldOfView(cam->FieldOfView() + add * GetTime().DeltaTime() / time);
      co_await bt::WaitFrame{};
    }
  } else {
    float target = s - add;
    // Published before the first wait, so that a boost starting during the narrowing can read it
    // in TakeOverEndedView.
    m_narrowTarget = target;
    while (cam->FieldOfView() >= target) {
      cam->SetFieldOfView(cam->FieldOfView() - add * GetTime().DeltaTime() / time);
      co_await bt::WaitFrame{};
    }
    // The loop leaves the view up to one step below the target; this sets it exactly.
    cam->SetFieldOfView(target);
    GetScene().Destroy(this);
  }
}

// ---- SizeBonus ----

void SizeBonus::OnStart() {
  const BonusDatabase* db = BoosterTuning();
  // Kept in a member so that TimeChange takes off the same number of levels that was added here.
  m_levels = db ? db->SizeBonusCoef : 0;
  if (auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>()) cm->Grow(true, m_levels);
  StartCountdown();
}

float SizeBonus::BonusTime() const {
  const BonusDatabase* db = BoosterTuning();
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
  const BonusDatabase* db = BoosterTuning();
  bt::Entity& ufo = GetEntity();
  if (auto* item = ufo.GetBehaviour<AbductedItem>()) item->SetIsAbducted(true);
  if (db && db->GMUFOParticles.build)
    _particles = GetScene().Instantiate(db->GMUFOParticles, ufo.Position(), ufo.Rotation(), &ufo);
  // No countdown here: the delayed destroy ends the effect, and OnDestroy undoes it, also when the
  // effect is removed early.
  GetScene().Destroy(this, db ? db->GMTime : 0.0f);
  if (auto* move = ufo.GetBehaviour<Player_Move>()) move->SetMoveSpeed(move->MoveSpeed() * (db ? db->GMSpeedCoef : 1.0f));
}

void GodModeBonus::OnDestroy() {
  // An effect destroyed before its OnStart has changed nothing, so the speed and the abducted flag
  // must be left as they are.
  if (!m_started) return;
  if (bt::Entity* particles = _particles.Get()) GetScene().Destroy(particles);
  if (auto* move = GetEntity().GetBehaviour<Player_Move>()) move->SetMoveSpeed(BaseSpeed(*move));
  if (auto* item = GetEntity().GetBehaviour<AbductedItem>()) item->SetIsAbducted(false);
}

// ---- DestroyBonus ----

DestroyBonusCollider* DestroyBonus::Range() const {
  // Looked up at each use and not kept; a saucer without the collider skips the activation while
  // its countdown still runs.
  return GetEntity().GetBehaviourInChildren<DestroyBonusCollider>(true);
}

void DestroyBonus::OnStart() {
  if (DestroyBonusCollider* range = Range()) range->Activate(true);
  StartCountdown();
}

float DestroyBonus::BonusTime() const {
  const BonusDatabase* db = BoosterTuning();
  return db ? db->DBTime : 0.0f;
}

void DestroyBonus::TimeChange() {
  if (!CountDownToEnd()) return;
  if (DestroyBonusCollider* range = Range()) range->Activate(false);
  GetScene().Destroy(this);
}
