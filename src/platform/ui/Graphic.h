// The base of every drawn widget (images, text): a colour, whether it takes presses, and the
// rectangle it fills. Disabling the behaviour hides it.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {

class RectTransform;

class Graphic : public Behaviour {
 public:
  void OnCreate() override;

  Color GetColor() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  /// Whether a press on this widget is taken by the UI (and stops there).
  bool RaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }
  /// The rectangle of the widget's entity (added with the widget when missing).
  RectTransform& GetRectTransform() const;

 protected:
  explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}

 private:
  Color m_color = Color::White();
  bool m_raycastTarget;
  mutable Ref<RectTransform> m_rect;
};

}  // namespace bt
