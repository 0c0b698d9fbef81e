// A group of UI widgets with a shared opacity, an interactable flag and an input-blocking flag;
// every screen and dialog is one. A group's values reach everything below its entity: opacities
// multiply, and one non-interactable or non-blocking group above a widget is enough.
//
//   auto* group = screen->AddBehaviour<bt::PanelGroup>();
//   group->SetAlpha(0.0f);            // hidden, but still takes presses while it blocks input
//   group->SetInteractable(false);    // buttons below ignore presses
//   group->SetBlocksInput(false);     // presses pass through to what lies beneath
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace bt {

class Entity;

class PanelGroup : public Behaviour {
 public:
  /// Opacity [limit: 0..1, clamped].
  float Alpha() const { return m_alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  /// Whether the widgets below take presses (false lets presses pass through them).
  bool BlocksInput() const { return m_blocksInput; }
  void SetBlocksInput(bool on) { m_blocksInput = on; }
  /// Stops the values of groups further up from reaching this group's widgets.
  bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

  /// The product of the enabled groups' opacities on `entity` and above it.
  static float EffectiveAlpha(const Entity& entity);
  /// False if an enabled group on `entity` or above it is not interactable.
  static bool EffectiveInteractable(const Entity& entity);
  /// False if an enabled group on `entity` or above it does not block input.
  static bool EffectiveBlocksInput(const Entity& entity);

  std::string TypeName() const override { return "PanelGroup"; }

 private:
  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksInput = true;
  bool m_ignoreParentGroups = false;
};

}  // namespace bt
