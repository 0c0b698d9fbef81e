// Turns a prop every frame tick: in place about an axis, or around another entity (windmill
// sails, a carousel, a turning sign). The axis is local to the prop, global, or local to the
// reference entity.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class ObjectRotator : public bt::Behaviour {
 public:
  enum class RotationType { AroundAxis = 0, AroundObject = 1 };
  enum class AxisType { Local = 0, Global = 1, Target = 2 };

  RotationType m_Type = RotationType::AroundAxis;
  AxisType m_AxisType = AxisType::Local;
  /// [units: degrees per second]
  float m_speed = 30.0f;
  /// Pivot (AroundObject) or axis reference (Target).
  bt::Ref<bt::Entity> m_object;
  bt::Vector3 m_axis = bt::Vector3::Up();
  /// The world axis used in the current frame.
  bt::Vector3 axis;

  float Speed() const { return m_speed; }
  void SetSpeed(float degreesPerSecond) { m_speed = degreesPerSecond; }
  bt::Vector3 Axis() const { return m_axis; }
  void SetAxis(bt::Vector3 a) { m_axis = a; }

  void OnCreate() override;
  void OnDestroy() override;
  void SelfUpdate();
};
