// The player's steering: each finger movement bends the flight direction towards the
// movement, taken relative to the camera rig; the direction stays when the finger rests or
// lifts. The steering keys and a controller's stick act as a finger moving steadily that way,
// so they turn the same direction the same way. Also registers the player's saucer with the round and counts the distance flown.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class Player_Input : public bt::Behaviour {
 public:
  static Player_Input* Instance() { return s_instance; }

  /// Factor on finger movement measured in screen fractions.
  float Sensitivity = 6.0f;
  /// How fast a fully held key or stick moves the virtual finger [screen fractions per second].
  float KeySteerSpeed = 1.0f;
  bt::Vector2 start, end, dir;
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

  static inline Player_Input* s_instance = nullptr;
  bt::Vector3 _JoyDirection;
  bool m_subscribed = false;
  bool m_started = false;
};
