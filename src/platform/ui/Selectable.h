// The base of widgets a finger can use (buttons, input fields): an interactable flag, the
// graphic it tints, and the pointer calls the UI service makes. A widget is usable only while
// it is interactable, enabled, active and no panel group above it says otherwise.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace bt {

class Selectable : public Behaviour {
 public:
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  /// Interactable, active and enabled, and no panel group above forbids it.
  bool IsInteractable() const;
  /// The graphic tinted by the widget's state (the image on its own entity by default).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g) { m_targetGraphic = g; m_targetSet = true; }
  bool IsPressed() const { return m_pressed; }
  /// Colour factor of the target graphic for the current state.
  Color Tint() const;

  // Called by the UI service's pointer routing.
  virtual void OnPointerDown(Vector2 /*screen*/) { m_pressed = true; }
  virtual void OnPointerUp(Vector2 /*screen*/) { m_pressed = false; }
  /// A press that was released over the same widget.
  virtual void OnPointerClick(Vector2 /*screen*/) {}

 private:
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_targetSet = false;
  mutable Ref<Graphic> m_targetGraphic;
};

}  // namespace bt
