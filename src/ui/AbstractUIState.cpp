/*
 * Turns the state machine's enter and exit callbacks into OnEnter and OnExit, with InitState run
 * once before the first OnEnter.
 */
#include "ui/AbstractUIState.h"

#include "platform/anim/Animator.h"

namespace Quillon {

void AbstractUIState::Init(bt::Animator& animator, const bt::AnimatorStateInfo&, int) {
  if (isInit) return;
  // Set before InitState, so an override can already use it.
  Animator = &animator;
  InitState();
  isInit = true;
}

void AbstractUIState::OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) {
  Init(animator, state, 0);
  OnEnter();
}

void AbstractUIState::OnStateExit(bt::Animator&, const bt::AnimatorStateInfo&) { OnExit(); }

}  // namespace Quillon
