// A state behaviour of the UI graph that shows one screen: on entry it takes the screen shown
// last as the one to leave, then cross-fades from it to screen `NextN`. With `AutoNext`, the
// completed switch asks for the next round once per entry (OnReloadSceneAction).
#pragma once

#include "platform/anim/StateBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PanelGroup.h"

class ScreenList;

class SwitchPanels : public bt::StateBehaviour {
 public:
  bt::Ref<ScreenList> screenList;
  bool AutoNext = false;
  /// Index of the screen this state shows.
  int NextN = 0;
  /// Index of the screen being left (the screen shown last, at entry).
  int PrevN = 0;
  bt::Ref<bt::PanelGroup> NextScreen;
  bt::Ref<bt::PanelGroup> PreviousScreen;
  /// Progress per second [limit: > 0]; 4 makes a quarter-second cross-fade.
  float TransitionSpeed = 4.0f;

  float TransitionProgress() const { return _TransitionProgress; }
  void SetTransitionProgress(float progress);

  void OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  void OnStateUpdate(bt::Animator& animator, const bt::AnimatorStateInfo& state) override;
  std::string ToString() const override { return "SwitchPanels"; }

 private:
  void ApplyOpacities();

  bool _canDoOnce = false;
  float _TransitionProgress = 0.0f;
};
