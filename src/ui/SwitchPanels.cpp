/*
 * Runs one screen switch as a fade driven by the animator's state callbacks. OnStateEnter resets
 * the progress, looks up both panels, moves input to the next one at once and records it as shown
 * last. OnStateUpdate then advances the progress and derives both opacities from it.
 */
#include "ui/SwitchPanels.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "ui/ScreenList.h"
#include "ui/ScreensVisited.h"

void SwitchPanels::SetTransitionProgress(float progress) { _TransitionProgress = std::clamp(progress, 0.0f, 1.0f); }

void SwitchPanels::OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo&) {
  SetTransitionProgress(0.0f);
  screenList = animator.GetEntity().GetBehaviour<ScreenList>();
  if (!screenList) return;
  // Must be read before lastScreen is overwritten below, or the screen being left would be lost.
  PrevN = screenList->lastScreen;
  NextScreen = screenList->Group(NextN);
  PreviousScreen = screenList->Group(PrevN);
  if (PreviousScreen) {
    PreviousScreen->SetInteractable(false);
    PreviousScreen->SetBlocksInput(false);
  }
  // Comes after the previous panel is switched off, so a switch from a screen to itself leaves it
  // usable.
  if (NextScreen) {
    NextScreen->SetInteractable(true);
    NextScreen->SetBlocksInput(true);
  }
  screenList->lastScreen = NextN;
  if (NextScreen) ScreensVisited::Note(ScreensVisited::ScreenName(NextN));
  _canDoOnce = true;
}

void SwitchPanels::ApplyOpacities() {
  // Previous first: when both are the same screen it ends at the next screen's opacity.
  if (PreviousScreen) PreviousScreen->SetAlpha(1.0f - _TransitionProgress);
  if (NextScreen) NextScreen->SetAlpha(_TransitionProgress);
}

void SwitchPanels::OnStateUpdate(bt::Animator& animator, const bt::AnimatorStateInfo&) {
  if (_TransitionProgress < 1.0f) {
    // At speed 4 and 0.1 s a frame, progress runs 0.4, 0.8, then 1.2 clamped to 1. The AutoNext
    // request waits for the update after that.
    SetTransitionProgress(_TransitionProgress + TransitionSpeed * animator.DeltaTime());
    ApplyOpacities();
    return;
  }
  SetTransitionProgress(1.0f);
  ApplyOpacities();
  if (AutoNext && _canDoOnce) {
    _canDoOnce = false;
    if (EventManager* hub = EventManager::Instance()) hub->OnReloadSceneAction.Raise();
  }
}
