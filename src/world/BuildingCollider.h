// A destructible building: the laser makes it shake, sink into the ground and throw out people
// for a few seconds before it vanishes; the camera makes it see-through while it stands
// between the camera and a saucer, fading over a quarter second each way.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class Renderer;
struct Material;
}  // namespace bt

class BuildingCollider : public bt::Behaviour {
 public:
  /// How far the building sinks [units: world units].
  float height = 0.0f;
  /// Seconds the destruction lasts.
  float _timerDestroy = 3.0f;
  /// Shake offset length that turns the shake [units: world units].
  float shakeAmplitude = 0.25f;
  /// [units: world units per second]
  float shakeSpeed = 4.0f;
  bt::Template VFX;
  bt::Template Human;
  /// Launch speed of a thrown person [units: world units per second].
  float humanSpeed = 10.0f;
  std::shared_ptr<bt::Material> _material;
  bt::Ref<bt::Renderer> _renderer;
  std::shared_ptr<bt::Material> _transparentMaterial;
  bool _isHide = false;

  /// Seconds the building takes to fade to see-through, and back.
  static constexpr float kFadeSeconds = 0.25f;

  void OnStart() override;
  /// Steps the fade; ticks only while a fade runs.
  void Update() override;

  void DestroyBuilding();
  /// true: fade to the see-through look; false: fade back to the building's own.
  void ChangeMat(bool hide);
  bool IsHidden() const { return _isHide; }
  /// How far the fade has come: 0 the building's own look, 1 see-through.
  float SeeThrough() const { return m_seeThrough; }
  /// Whether the destruction routine is running.
  bool IsDestroying() const { return IsRoutineRunning(_routine); }

 private:
  bt::Routine Destruction();
  bt::Vector3 ShakeDirection();
  bt::Vector3 LaunchDirection();
  void ApplyFade();

  bt::RoutineId _routine = bt::kNoRoutine;
  float m_seeThrough = 0.0f;
  std::shared_ptr<bt::Material> m_fading;  // the look between the two, made at the first fade
};
