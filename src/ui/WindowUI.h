// The reusable UI package's windows. AbstractUI: Show activates the entity and tells OnShow;
// Hide only tells OnHide (the hide animation ends with OnEndHide, which tells OnEndHiding and
// deactivates the entity). WindowUI plays "Show"/"Hide" on the window's own state machine
// (assets/anim/window.json) and finds its context window below it. ContextWindowUI is a
// window's inner part with its own state machine.
#pragma once

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
}

namespace Source::UI {

class ContextWindowUI : public bt::Behaviour {
 public:
  /// The state machine of its own entity, looked up on first use.
  bt::Animator* Animator();
  void OnCreate() override { Awake(); }
  virtual void Awake() {}

 private:
  bt::Ref<bt::Animator> _animator;
};

}  // namespace Source::UI

namespace Quillon {

namespace UI {

class AbstractUI : public bt::Behaviour {
 public:
  bt::BoundEvent<> OnShow;
  bt::BoundEvent<> OnHide;
  bt::BoundEvent<> OnEndHiding;

  virtual void Show();
  virtual void Hide();
  void OnEndHide();
};

}  // namespace UI

class WindowUI : public UI::AbstractUI {
 public:
  bt::Animator* Animator();
  Source::UI::ContextWindowUI* ContextWindowUI();

  void OnCreate() override { Awake(); }
  /// Binds "Show" and "Hide" on the window's state machine to OnShow and OnHide.
  virtual void Awake();

 private:
  bt::Ref<bt::Animator> _animator;
  bt::Ref<Source::UI::ContextWindowUI> _contextWindowUI;
};

}  // namespace Quillon
