// The player's steering: each finger movement turns the flight direction towards the
// movement, taken relative to the camera rig; the direction stays when the finger rests or
// lifts. A finger is measured in fractions of the screen's short side, so a swipe turns the
// saucer alike on every screen size and shape. The steering keys and a controller's stick bend
// the direction like a finger moving steadily that way. Also registers the player's saucer with
// the round and counts the distance flown.
#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Player_Input : public bt::Behaviour {
 public:
  static Player_Input* Instance() { return s_instance; }

  /// Factor on finger movement measured in fractions of the screen's short side.
  float Sensitivity = 6.0f;
  /// How fast a fully held key or stick moves the virtual finger [screen fractions per second].
  float KeySteerSpeed = 1.0f;
  /// Turn of the heading per unit of finger movement × Sensitivity [units: degrees]: a swipe of
  /// a twentieth of the short side turns the heading round by more than half a circle.
  static constexpr float kTurnPerMove = 900.0f;
  /// A finger that moved less than this within kTrailSeconds rests: its tremor does not steer
  /// [units: fractions of the short side].
  static constexpr float kRestRadius = 0.012f;
  /// The finger's direction is the way it went over this span [units: s of real time].
  static constexpr float kTrailSeconds = 0.25f;

  /// Finger position at the previous and the current frame [fractions of the short side].
  bt::Vector2 start, end;
  /// Last finger movement × Sensitivity.
  bt::Vector2 dir;
  bool isTouch = false;

  /// Steering direction on the ground plane, normalised; zero until the first drag.
  bt::Vector3 JoyDirection() const { return _JoyDirection.Normalized(); }
  void SetJoyDirection(bt::Vector3 d) { _JoyDirection = d.Normalized(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SelfUpdate();

 private:
  bt::Routine DistanceRoutine();
  void Subscribe(bool on);
  void SteerKeys(bt::Vector2 axis);
  void Bend(bt::Vector2 drag);
  void SteerFinger(bt::Vector2 at);
  void Turn(bt::Vector2 way, float degrees);
  bt::Quaternion RigRotation() const;

  static inline Player_Input* s_instance = nullptr;
  bt::Vector3 _JoyDirection;
  bool m_subscribed = false;
  bool m_started = false;
  // The finger's recent positions with their real times, oldest first (a ring of kTrail).
  struct FingerSample {
    bt::Vector2 at;
    double time = 0.0;
  };
  static constexpr int kTrail = 64;
  std::array<FingerSample, kTrail> m_trail{};
  int m_trailFirst = 0;
  int m_trailCount = 0;
};
