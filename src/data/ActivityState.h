// The state behaviours of the AI graph. AbstractAIState keeps the first-time set-up and the
// on-state flag; ActivityState stands for one activity and hands the graph's calls to the
// activity behaviours subscribed to its actions.
#pragma once

#include "data/ActivityTypes.h"
#include "platform/anim/StateBehaviour.h"
#include "platform/core/Action.h"

namespace bt {
class Animator;
}

class AbstractAIState : public bt::StateBehaviour {
 public:
  // The animator owns its state behaviours: checked references to one read as none once
  // the animator is gone.
  ~AbstractAIState() override { MarkDead(); }

  bt::Animator* myAnimator = nullptr;
  bool isInit = false;
  /// True while its state is the current one.
  bool IsOnState = false;
  bt::Action<> OnInitAction;
  bt::Action<> OnEnterAction;
  bt::Action<> OnExitAction;
  bt::Action<> OnUpdateAction;

  virtual void InitState() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnExit() {}

  /// The first-time part of entering the state, alone.
  void Init(bt::Animator& animator, const bt::AnimatorStateInfo& stateInfo, int layer);

  void OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  void OnStateUpdate(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  void OnStateExit(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
};

class ActivityState : public AbstractAIState {
 public:
  ActivityTypes ActivityType = ActivityTypes::stay;

  void InitState() override { OnInitAction.Raise(); }
  void OnEnter() override { OnEnterAction.Raise(); }
  void OnUpdate() override { OnUpdateAction.Raise(); }
  void OnExit() override { OnExitAction.Raise(); }
  std::string ToString() const override { return "ActivityState"; }
};
