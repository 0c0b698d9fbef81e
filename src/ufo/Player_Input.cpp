#include "ufo/Player_Input.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ufo/CameraRoot.h"

void Player_Input::OnCreate() {
  if (s_instance && s_instance != this) {
    GetScene().Destroy(this);
    return;
  }
  s_instance = this;
}

void Player_Input::OnDestroy() {
  Subscribe(false);
  if (s_instance == this) s_instance = nullptr;
}

void Player_Input::Subscribe(bool on) {
  auto* hub = EventManager::Instance();
  if (!hub || on == m_subscribed) return;
  if (on) hub->OnUpdate.Subscribe(this, &Player_Input::SelfUpdate);
  else hub->OnUpdate.Unsubscribe(this, &Player_Input::SelfUpdate);
  m_subscribed = on;
}

void Player_Input::OnStart() {
  if (auto* gc = GameController::Instance()) {
    gc->SetPlayer(&GetEntity());
    gc->SetSelectedUFO();
  }
  if (auto* rig = CameraRoot::Instance()) rig->Target = &GetEntity();
  m_started = true;
  Subscribe(true);
  StartRoutine(DistanceRoutine());
}

// Steering is re-subscribed when the behaviour comes back after being switched off.
void Player_Input::OnEnable() {
  if (m_started) Subscribe(true);
}

void Player_Input::OnDisable() { Subscribe(false); }

void Player_Input::SelfUpdate() {
  auto touches = GetEngine().Service<bt::Input>().WorldTouches();
  if (touches.empty()) {
    isTouch = false;
    SteerKeys(GetEngine().Service<bt::Input>().SteeringAxis());
    return;
  }
  const bt::Input& input = GetEngine().Service<bt::Input>();
  bt::Vector2 p = touches.front().position;
  p = {p.x / static_cast<float>(input.ScreenWidth()), p.y / static_cast<float>(input.ScreenHeight())};
  if (!isTouch) {
    start = end = p;
    isTouch = true;
    return;
  }
  end = p;
  Bend(end - start);
  start = end;
}

void Player_Input::SteerKeys(bt::Vector2 axis) {
  if (axis.SqrMagnitude() <= 0.0f) return;
  // Bending adds the push to the heading: a push straight against it only shortens it, and the
  // saucer would never turn. A key or stick gives that exact push (a finger never quite does),
  // so it is tilted a little to the heading's right and the saucer comes about.
  const bt::Quaternion rig = CameraRoot::Instance() ? CameraRoot::Instance()->GetEntity().Rotation() : bt::Quaternion{};
  const bt::Vector3 heading = bt::Quaternion::Inverse(rig) * _JoyDirection.Normalized();
  const bt::Vector2 onScreen{heading.x, heading.z};
  constexpr float kStraightBack = -0.999f, kTilt = 0.2f;
  if (bt::Vector2::Dot(axis.Normalized(), onScreen) < kStraightBack)
    axis += bt::Vector2{onScreen.y, -onScreen.x} * (kTilt * axis.Magnitude());
  Bend(axis * (KeySteerSpeed * GetTime().DeltaTime()));
}

// Turns the flight direction towards a finger movement [screen fractions], taken in the rig's frame.
void Player_Input::Bend(bt::Vector2 drag) {
  dir = drag * Sensitivity;
  if (dir.SqrMagnitude() <= 0.0f) return;
  bt::Quaternion rig = CameraRoot::Instance() ? CameraRoot::Instance()->GetEntity().Rotation() : bt::Quaternion{};
  _JoyDirection = (_JoyDirection.Normalized() + rig * bt::Vector3{dir.x, 0.0f, dir.y}).Normalized();
}

bt::Routine Player_Input::DistanceRoutine() {
  while (true) {
    bt::Vector3 from = GetEntity().Position();
    co_await bt::WaitSeconds{1.0f};
    int distance = static_cast<int>(bt::Vector3::Distance(from, GetEntity().Position()));
    if (auto* hub = EventManager::Instance()) hub->OnMissionProgressAction.Raise(MissionType::move_distance, distance);
  }
}
