// The reusable UI package's state behaviours: a state initialised lazily on its first entry
// (InitState), then told of every entry (OnEnter) and exit (OnExit). WindowUIState is the
// plain window state that needs neither.
#pragma once

#include "platform/anim/StateBehaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
}

namespace Quillon {

class AbstractUIState : public bt::StateBehaviour {
 public:
  bt::Ref<bt::Animator> Animator;
  bool isInit = false;

  virtual void InitState() = 0;
  virtual void OnEnter() = 0;
  virtual void OnExit() {}

  /// The lazy initialisation alone: keeps the state machine and calls InitState once.
  void Init(bt::Animator& animator, const bt::AnimatorStateInfo& stateInfo, int layer);

  void OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  void OnStateExit(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
};

class WindowUIState : public AbstractUIState {
 public:
  void InitState() override {}
  void OnEnter() override {}
  std::string ToString() const override { return "WindowUIState"; }
};

}  // namespace Quillon
