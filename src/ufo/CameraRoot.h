// The rig that carries the game camera: follows the player's saucer on the ground plane,
// zooms the field of view out for the menu and in for play, and makes every building that
// stands between the camera and a saucer in view see-through (the player's saucer first). Its entity is the camera's pivot, scaled per level of
// the player's saucer so the view pulls back as it grows. A window taller than a landscape
// screen pulls the camera back along its sight line, so a phone held upright sees as much ground
// as a landscape screen; a change of shape eases in. Long-lived across scene reloads.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"

namespace bt {
class Camera;
class Entity;
}  // namespace bt
class BuildingCollider;
class Player_ColliderManager;

class CameraRoot : public bt::Behaviour {
 public:
  static CameraRoot* Instance() { return s_instance; }

  /// Fields of view of play and of the menu [units: degrees].
  float StandartFOV = 50.0f;
  float MenuFOV = 65.0f;
  bt::Ref<bt::Camera> Camera;
  bt::Ref<bt::Entity> Target;
  bt::Vector3 pos;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SelfUpdate();
  /// Stops the rig's routines and zooms out to MenuFOV over one second.
  void CameraUp();
  /// Stops the rig's routines and zooms in to StandartFOV over half a second.
  void CameraDown();
  /// The buildings made see-through at the last check, those in front of the player's first.
  const std::vector<bt::Ref<BuildingCollider>>& SeeThroughBuildings() const { return m_seeThrough; }

  /// The screen shape the camera is authored for: wider screens see at least as much ground.
  static constexpr float kLandscapeAspect = 16.0f / 9.0f;
  /// Longest pull-back of a tall window, as a factor on the camera's distance.
  static constexpr float kMaxPullBack = 2.0f;
  /// Time constant of the ease towards a new screen shape's pull-back [units: s of real time].
  static constexpr float kShapeEase = 0.2f;
  /// The factor on the camera's distance that a screen of `aspect` (width / height) asks for:
  /// the ground the view covers grows with the aspect and the square of the distance.
  static float PullBackFor(float aspect);
  /// The factor in use now (easing towards PullBackFor of the screen).
  float PullBack() const { return m_pullBack; }

  /// Shakes the view: `strength` in [0, 1] (1: the player's saucer taken) adds to the shake
  /// still running, which dies away over about a second. The shake moves the camera across its
  /// view by up to kShakeAmplitude × strength² at the pivot's scale; it never draws from the
  /// game's random generator, so rounds decide the same with or without it.
  void Shake(float strength);
  static constexpr float kShakeAmplitude = 0.8f;
  /// Strength lost per second [units: 1 / s].
  static constexpr float kShakeDecay = 1.4f;
  float ShakeStrength() const { return m_shake; }

 private:
  bt::Routine ChangeFOV(float target, float rate);
  void SeeThroughCheck();
  void FindBuildingsInFrontOf(bt::Entity& saucer, const bt::Camera& cam);
  void OnSaucerSpawn(Player_ColliderManager* saucer);
  void OnSaucerDestroy(Player_ColliderManager* saucer);
  void PlaceCamera();

  static inline CameraRoot* s_instance = nullptr;
  // Every saucer of the round, as they announce themselves; the buildings in front of them now
  // and at the last check; the ray query's room, kept from frame to frame.
  std::vector<bt::Ref<Player_ColliderManager>> m_saucers;
  std::vector<bt::Ref<BuildingCollider>> m_seeThrough;
  std::vector<bt::Ref<BuildingCollider>> m_inFront;
  std::vector<bt::RaycastHit> m_hits;
  bool m_subscribed = false;
  bt::Ref<bt::Camera> m_fitted;  // the camera whose authored place m_cameraPlace is
  bt::Vector3 m_cameraPlace;
  float m_pullBack = 1.0f;
  float m_shake = 0.0f;
  float m_shakeTime = 0.0f;
};
