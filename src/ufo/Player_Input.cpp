#include "ufo/Player_Input.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SingleInstance.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "ufo/CameraRoot.h"

void Player_Input::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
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
  const bt::Input& input = GetEngine().Service<bt::Input>();
  auto touches = input.WorldTouches();
  if (touches.empty()) {
    isTouch = false;
    SteerKeys(input.SteeringAxis());
    return;
  }
  // A finger lifted and another put down in the next frame never leave the screen empty: the
  // new press starts afresh instead of steering by the jump between the two.
  const bt::Touch& finger = touches.front();
  if (finger.phase == bt::TouchPhase::Began) isTouch = false;
  const float shortSide = static_cast<float>(std::max(1, std::min(input.ScreenWidth(), input.ScreenHeight())));
  SteerFinger(finger.position / shortSide);
}

// The finger's way over its last kTrailSeconds gives the direction to turn to, so a resting
// finger's tremor (it never leaves kRestRadius) does not steer; the length of this frame's
// movement gives how far the heading turns, so a short deliberate swipe wins within the swipe.
void Player_Input::SteerFinger(bt::Vector2 at) {
  const double now = GetTime().RealSinceStart();
  if (!isTouch) {
    start = end = at;
    isTouch = true;
    m_trailFirst = 0;
    m_trailCount = 0;
  } else {
    end = at;
    dir = (end - start) * Sensitivity;
    start = end;
  }
  while (m_trailCount > 1 && now - m_trail[static_cast<size_t>(m_trailFirst)].time > kTrailSeconds) {
    m_trailFirst = (m_trailFirst + 1) % kTrail;
    --m_trailCount;
  }
  if (m_trailCount == kTrail) {
    m_trailFirst = (m_trailFirst + 1) % kTrail;
    --m_trailCount;
  }
  m_trail[static_cast<size_t>((m_trailFirst + m_trailCount) % kTrail)] = {at, now};
  ++m_trailCount;
  if (m_trailCount == 1) return;  // the finger has just come down
  const bt::Vector2 way = end - m_trail[static_cast<size_t>(m_trailFirst)].at;
  if (way.Magnitude() < kRestRadius || dir.SqrMagnitude() <= 0.0f) return;
  Turn(way, dir.Magnitude() * kTurnPerMove);
}

bt::Quaternion Player_Input::RigRotation() const {
  return CameraRoot::Instance() ? CameraRoot::Instance()->GetEntity().Rotation() : bt::Quaternion{};
}

// Turns the heading towards `way` (on screen, in the rig's frame) by at most `degrees`; a first
// movement sets it. A way straight back turns by the same side each time.
void Player_Input::Turn(bt::Vector2 way, float degrees) {
  const bt::Vector3 want = RigRotation() * bt::Vector3{way.x, 0.0f, way.y};
  const bt::Vector3 heading = _JoyDirection.Normalized();
  if (heading.SqrMagnitude() <= 0.0f) {
    _JoyDirection = bt::Vector3{want.x, 0.0f, want.z}.Normalized();
    return;
  }
  const float angle = bt::Vector2::SignedAngle({heading.x, heading.z}, {want.x, want.z});
  const float step = bt::Mathf::Clamp(angle, -degrees, degrees) * bt::kDeg2Rad;
  const float c = bt::Mathf::Cos(step), s = bt::Mathf::Sin(step);
  _JoyDirection = bt::Vector3{heading.x * c - heading.z * s, 0.0f, heading.x * s + heading.z * c}.Normalized();
}

void Player_Input::SteerKeys(bt::Vector2 axis) {
  if (axis.SqrMagnitude() <= 0.0f) return;
  // Bending adds the push to the heading: a push straight against it only shortens it, and the
  // saucer would never turn. A key or stick gives that exact push (a finger never quite does),
  // so it is tilted a little to the heading's right and the saucer comes about.
  const bt::Vector3 heading = bt::Quaternion::Inverse(RigRotation()) * _JoyDirection.Normalized();
  const bt::Vector2 onScreen{heading.x, heading.z};
  constexpr float kStraightBack = -0.999f, kTilt = 0.2f;
  if (bt::Vector2::Dot(axis.Normalized(), onScreen) < kStraightBack)
    axis += bt::Vector2{onScreen.y, -onScreen.x} * (kTilt * axis.Magnitude());
  Bend(axis * (KeySteerSpeed * GetTime().DeltaTime()));
}

// Bends the flight direction towards a key's or stick's push [screen fractions], taken in the rig's frame.
void Player_Input::Bend(bt::Vector2 drag) {
  dir = drag * Sensitivity;
  if (dir.SqrMagnitude() <= 0.0f) return;
  _JoyDirection = (_JoyDirection.Normalized() + RigRotation() * bt::Vector3{dir.x, 0.0f, dir.y}).Normalized();
}

bt::Routine Player_Input::DistanceRoutine() {
  while (true) {
    bt::Vector3 from = GetEntity().Position();
    co_await bt::WaitSeconds{1.0f};
    int distance = static_cast<int>(bt::Vector3::Distance(from, GetEntity().Position()));
    if (auto* hub = EventManager::Instance()) hub->OnMissionProgressAction.Raise(MissionType::move_distance, distance);
  }
}
