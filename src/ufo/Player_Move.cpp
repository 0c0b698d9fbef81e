/*
 * Runs a saucer through its states on the hub's fixed tick: Arrive sinks it to its level's height,
 * Ready waits for the round to start, and Fly drives the player's rigidbody from the steering
 * direction. A bot is handed to its SaucerBrain on leaving Ready, and its Fly state does nothing
 * here. Flight height, speed and direction can be changed from outside through the setters, so
 * each tick reads the fields afresh. States that do not return early end with the saucer held
 * inside the town.
 */
#include "ufo/Player_Move.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "data/UFO_Database.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "ufo/SaucerBrain.h"
#include "world/Chunks_Generator.h"

void Player_Move::OnCreate() {
  if (!Data) bt::Log::Error("Player_Move on {} has no UFO_Database", GetEntity().Name());
  m_startHight = Data ? Data->StartHight : 0.0f;
  m_moveSpeed = Data ? Data->Speed : 0.0f;
  m_flyHight = m_startHight;
  m_tiltSize = Data ? Data->Tilt : 0.0f;
  // Having no Player_Input beside it is what makes a saucer a bot, so that behaviour must already
  // be on the entity here.
  IsBot = GetEntity().GetBehaviour<Player_Input>() == nullptr;
  m_rb = GetEntity().GetBehaviour<bt::Rigidbody>();
  m_cm = GetEntity().GetBehaviour<Player_ColliderManager>();
}

void Player_Move::OnEnable() {
  if (auto* hub = EventManager::Instance()) hub->OnFixedUpdate.Subscribe(this, &Player_Move::SelfFixedUpdate);
}

void Player_Move::OnDisable() {
  if (auto* hub = EventManager::Instance()) hub->OnFixedUpdate.Unsubscribe(this, &Player_Move::SelfFixedUpdate);
}

void Player_Move::OnStart() {
  if (auto* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Subscribe(this, &Player_Move::OnEndGame);
    m_subscribedEnd = true;
  }
  bt::Vector3 p = GetEntity().Position();
  GetEntity().SetPosition({p.x, m_startHight, p.z});
  if (auto* rb = m_rb.Get()) rb->SetVelocity(bt::Vector3::Zero());
  moveState = MoveState::Arrive;
}

void Player_Move::OnDestroy() {
  if (m_subscribedEnd)
    if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Unsubscribe(this, &Player_Move::OnEndGame);
}

GameController* Player_Move::gameController() const { return GameController::Instance(); }

// Stops both the tick and the body before this behaviour goes, so the saucer does not drift on
// with its last velocity.
void Player_Move::OnEndGame() {
  if (auto* hub = EventManager::Instance()) hub->OnFixedUpdate.Unsubscribe(this, &Player_Move::SelfFixedUpdate);
  if (auto* rb = m_rb.Get()) rb->SetVelocity(bt::Vector3::Zero());
  GetScene().Destroy(this);
}

GameState Player_Move::RoundState() const {
  GameController* gc = gameController();
  // Without a controller the round counts as still loading, which keeps the saucer waiting in
  // Ready.
  return gc ? gc->GameState() : GameState::Load;
}

bool Player_Move::SteeringGiven() const {
  Player_Input* input = GetEntity().GetBehaviour<Player_Input>();
  return input && input->JoyDirection().SqrMagnitude() > 0.0f;
}

void Player_Move::SelfFixedUpdate() {
  switch (moveState) {
    case MoveState::Arrive:
      Tilt();
      VerticalFly(VerticalFlyVariant::down);
      break;
    case MoveState::Ready:
      if (RoundState() != GameState::Start) return;
      if (IsBot) {
        if (m_aiCore) m_aiCore->ActivateBot();
        moveState = MoveState::Fly;
      } else if (SteeringGiven()) {
        moveState = MoveState::Fly;
      }
      break;
    case MoveState::Fly:
      if (IsBot) return;
      Fly();
      VerticalFly(VerticalFlyVariant::correct);
      Tilt();
      break;
    case MoveState::Death:
      break;
  }
  KeepInsideTown();
}

// The town has an edge: a saucer at the rim stays on it (no bounce), and the velocity part
// that would carry it over in this step is dropped.
void Player_Move::KeepInsideTown() {
  auto bounds = Chunks_Generator::TownBounds();
  if (!bounds) return;
  bt::Entity& body = GetEntity();
  bt::Vector3 p = body.Position();
  bt::Vector3 inside = Chunks_Generator::ClampToTown(p);
  if (inside.x != p.x || inside.z != p.z) body.SetPosition(inside);
  bt::Rigidbody* rb = m_rb.Get();
  if (!rb || rb->IsKinematic()) return;
  bt::Vector3 v = rb->Velocity();
  float dt = GetTime().DeltaTime();
  if (dt <= 0.0f) return;
  bt::Vector3 next = inside + v * dt;
  bt::Vector3 kept = Chunks_Generator::ClampToTown(next);
  // Leaves just enough speed to reach the rim in this step. With x at 99, a rim at 100, a speed of
  // 80 and dt 0.02, next is 100.6, kept is 100, and the speed becomes 1 / 0.02 = 50.
  if (kept.x != next.x) v.x = (kept.x - inside.x) / dt;
  if (kept.z != next.z) v.z = (kept.z - inside.z) / dt;
  if (kept.x != next.x || kept.z != next.z) rb->SetVelocity(v);
}

void Player_Move::VerticalFly(VerticalFlyVariant variant) {
  bt::Entity& body = GetEntity();
  bt::Vector3 p = body.Position();
  if (variant == VerticalFlyVariant::correct) {
    if (p.y != m_flyHight) body.SetPosition({p.x, m_flyHight, p.z});
    return;
  }
  int level = m_cm ? m_cm->Mass : 1;
  float levelHight = Data ? UFO_Database::At(Data->HightChange, level) : m_flyHight;
  float dt = GetTime().DeltaTime();
  // The two tests are not exclusive: the step that crosses the level's height also lands in the
  // same tick. At speed 20 and dt 0.02 a step is 0.8, so with a level height of 10 a saucer at
  // 10.5 drops to 9.7, is put at m_flyHight and becomes Ready.
  if (p.y >= levelHight) {
    p.y -= 2.0f * m_moveSpeed * dt;
    body.SetPosition(p);
  }
  if (p.y <= levelHight) {
    body.SetPosition({p.x, m_flyHight, p.z});
    moveState = MoveState::Ready;
  }
}

// Without steering the last direction is kept, so the saucer coasts along it. With dt 0.02 a tick
// gains 0.8 or loses 0.4; at a top speed of 10, 9.9 becomes 10.7 and the next tick sets it back to
// 10.
void Player_Move::Fly() {
  float dt = GetTime().DeltaTime();
  Player_Input* input = GetEntity().GetBehaviour<Player_Input>();
  bt::Vector3 joy = input ? input->JoyDirection() : bt::Vector3::Zero();
  if (joy.SqrMagnitude() > 0.0f) {
    m_moveDirection = joy.Normalized();
    // Below top speed it accelerates (and may pass it by less than one step); at or above,
    // it takes the top speed, so a booster's speed drops back the moment the booster ends.
    if (FlySpeed < m_moveSpeed) FlySpeed += kAcceleration * dt;
    else FlySpeed = m_moveSpeed;
  } else if (FlySpeed > 0.0f) {
    // Coasting stops at 0: a last step past it would fly the saucer backwards.
    FlySpeed = std::fmax(0.0f, FlySpeed - kDeceleration * dt);
  } else {
    FlySpeed = 0.0f;
  }
  m_moveDirection = m_moveDirection.Normalized();
  if (auto* rb = m_rb.Get()) rb->SetVelocity(m_moveDirection * FlySpeed);
}

void Player_Move::Tilt() {
  float dt = GetTime().DeltaTime();
  bt::Entity& body = GetEntity();
  // The body only leans and never takes the heading: with a tilt of 15, flying along +x gives a
  // roll of -15 and no pitch.
  bt::Quaternion target = bt::Quaternion::Euler(m_tiltSize * m_moveDirection.z, 0.0f, -m_tiltSize * m_moveDirection.x);
  body.SetRotation(bt::Quaternion::Lerp(body.Rotation(), target, 2.0f * dt));
  if (IsBot) return;
  if (bt::Entity* model = m_ufo.Get()) {
    // Atan2 counts from +x while yaw counts from +z, hence the 90 minus: flying along +z gives yaw
    // 0, along +x gives 90.
    float yaw = 90.0f - bt::Mathf::Atan2(m_moveDirection.z, m_moveDirection.x) * bt::kRad2Deg;
    model->SetLocalRotation(bt::Quaternion::Lerp(model->LocalRotation(), bt::Quaternion::Euler(0, yaw, 0), 3.0f * dt));
  }
}
