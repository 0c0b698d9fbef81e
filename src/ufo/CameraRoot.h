// The rig that carries the game camera: follows the player's saucer on the ground plane,
// zooms the field of view out for the menu and in for play, and makes the building between
// the camera and the saucer see-through. Its entity is the camera's pivot, scaled per level of
// the player's saucer so the view pulls back as it grows. Long-lived across scene reloads.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class Camera;
class Entity;
}  // namespace bt
class BuildingCollider;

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
  BuildingCollider* SeeThroughBuilding() const { return _prevBuildingCollider.Get(); }

 private:
  bt::Routine ChangeFOV(float target, float rate);
  void SeeThroughCheck();

  static inline CameraRoot* s_instance = nullptr;
  bt::Ref<BuildingCollider> _prevBuildingCollider;
  bool m_subscribed = false;
};
