/*
 * Turns window show and hide calls into events, which WindowUI answers with animator triggers.
 * Hide leaves the entity active, so something must call OnEndHide to switch it off.
 */
#include "ui/WindowUI.h"

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"

namespace Source::UI {

bt::Animator* ContextWindowUI::Animator() {
  if (!_animator) _animator = GetEntity().GetBehaviour<bt::Animator>();
  return _animator.Get();
}

}  // namespace Source::UI

namespace Quillon {

namespace UI {

void AbstractUI::Show() {
  // Activated first, so the listeners of OnShow work on an active entity.
  GetEntity().SetActive(true);
  OnShow.Invoke();
}

void AbstractUI::Hide() { OnHide.Invoke(); }

void AbstractUI::OnEndHide() {
  OnEndHiding.Invoke();
  GetEntity().SetActive(false);
}

}  // namespace UI

bt::Animator* WindowUI::Animator() {
  if (!_animator) _animator = GetEntity().GetBehaviour<bt::Animator>();
  return _animator.Get();
}

Source::UI::ContextWindowUI* WindowUI::ContextWindowUI() {
  if (!_contextWindowUI) _contextWindowUI = GetEntity().GetBehaviourInChildren<Source::UI::ContextWindowUI>(true);
  return _contextWindowUI.Get();
}

// An override that does not call this one loses both triggers. The animator is looked up when an
// event fires, not here.
void WindowUI::Awake() {
  OnShow.AddListener(this, [this] {
    if (bt::Animator* a = Animator()) a->SetTrigger("Show");
  });
  OnHide.AddListener(this, [this] {
    if (bt::Animator* a = Animator()) a->SetTrigger("Hide");
  });
}

}  // namespace Quillon
