// A saucer's flight: the descent to flight height after a (re)spawn, the wait for the round,
// and for the player's saucer the physics-tick flight with acceleration and deceleration,
// holding height and tilting body and model into the direction. Bots are handed to their
// decision maker once they may fly.
#pragma once

#include "core/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ufo/MoveState.h"

namespace bt {
class Entity;
class Rigidbody;
}  // namespace bt
class SaucerBrain;
class GameController;
class Player_ColliderManager;
class UFO_Database;

class Player_Move : public bt::Behaviour {
 public:
  enum class VerticalFlyVariant : int32_t { down = 0, correct = 1 };

  /// Acceleration and deceleration of the player's flight [units: world units / s²].
  static constexpr float kAcceleration = 40.0f;
  static constexpr float kDeceleration = 20.0f;

  explicit Player_Move(const UFO_Database* data = nullptr) : Data(data) {}

  SaucerBrain* m_aiCore = nullptr;
  const UFO_Database* Data = nullptr;
  bool IsBot = false;
  MoveState moveState = MoveState::Arrive;
  float FlySpeed = 0.0f;

  GameController* gameController() const;
  bt::Entity* UFO() const { return m_ufo.Get(); }
  void SetUFO(bt::Entity* model) { m_ufo = model; }
  float FlyHight() const { return m_flyHight; }
  void SetFlyHight(float h) { m_flyHight = h; }
  float StartHight() const { return m_startHight; }
  float MoveSpeed() const { return m_moveSpeed; }
  void SetMoveSpeed(float s) { m_moveSpeed = s; }
  bt::Vector3 MoveDirection() const { return m_moveDirection; }
  void SetMoveDirection(bt::Vector3 d) { m_moveDirection = d; }
  float TiltSize() const { return m_tiltSize; }
  bt::Rigidbody* RB() const { return m_rb.Get(); }
  Player_ColliderManager* CM() const { return m_cm.Get(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

  void SelfFixedUpdate();
  void OnEndGame();

 private:
  void VerticalFly(VerticalFlyVariant variant);
  void Fly();
  void Tilt();
  void KeepInsideTown();
  GameState RoundState() const;
  bool SteeringGiven() const;

  bt::Ref<bt::Entity> m_ufo;
  bt::Ref<bt::Rigidbody> m_rb;
  bt::Ref<Player_ColliderManager> m_cm;
  float m_flyHight = 0.0f;
  float m_startHight = 0.0f;
  float m_moveSpeed = 0.0f;
  float m_tiltSize = 0.0f;
  bt::Vector3 m_moveDirection;  // none until the saucer first flies: it hovers level
  bool m_subscribedEnd = false;
};
