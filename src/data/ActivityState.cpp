/*
 * Passes the animator's enter, update and exit calls to the virtual hooks, running InitState
 * before the first OnEnter unless Init was called earlier.
 */
#include "data/ActivityState.h"

void AbstractAIState::Init(bt::Animator& animator, const bt::AnimatorStateInfo& /*stateInfo*/, int /*layer*/) {
  myAnimator = &animator;
  InitState();
  isInit = true;
}

void AbstractAIState::OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) {
  // Set first, so InitState and OnEnter already see the state as current.
  IsOnState = true;
  if (!isInit) Init(animator, state, 0);
  OnEnter();
}

void AbstractAIState::OnStateUpdate(bt::Animator& /*animator*/, const bt::AnimatorStateInfo& /*state*/) { OnUpdate(); }

void AbstractAIState::OnStateExit(bt::Animator& /*animator*/, const bt::AnimatorStateInfo& /*state*/) {
  IsOnState = false;
  OnExit();
}
