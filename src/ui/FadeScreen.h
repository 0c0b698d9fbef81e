// A state behaviour of the UI graph that fades through the fade panel between rounds: the
// screen being left is made inert, the fade panel rises to full and falls back, and then the
// state sets "Next" on its state machine until the graph leaves it.
#pragma once

#include "platform/anim/StateBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PanelGroup.h"

class ScreenList;

class FadeScreen : public bt::StateBehaviour {
 public:
  bt::Ref<ScreenList> screenList;
  /// Index of the fade panel's screen.
  int FadeN = 0;
  /// Index of the screen being left (the screen shown last, at entry).
  int PrevN = 0;
  bt::Ref<bt::PanelGroup> PreviousScreen;
  /// Progress per second [limit: > 0]; the fade takes 2 / TransitionSpeed seconds.
  float TransitionSpeed = 3.0f;

  float TransitionProgress() const { return _TransitionProgress; }
  void SetTransitionProgress(float progress);

  void OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  void OnStateUpdate(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  std::string ToString() const override { return "FadeScreen"; }

 private:
  float _TransitionProgress = -1.0f;
};
