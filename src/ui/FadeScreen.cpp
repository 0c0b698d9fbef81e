/*
 * Drives a cross-fade from one progress value that runs from -1 to 1. Entry resets it and records
 * the screen being left; each update advances it, and once it reaches 1 the updates set the "Next"
 * trigger instead.
 */
#include "ui/FadeScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "ui/ScreenList.h"

void FadeScreen::SetTransitionProgress(float progress) { _TransitionProgress = std::clamp(progress, -1.0f, 1.0f); }

void FadeScreen::OnStateEnter(bt::Animator& animator, const bt::AnimatorStateInfo&) {
  SetTransitionProgress(-1.0f);
  screenList = animator.GetEntity().GetBehaviour<ScreenList>();
  // Without a list there is nothing to fade, yet the updates still count up and set "Next", so the
  // graph moves on.
  if (!screenList) return;
  PrevN = screenList->lastScreen;
  PreviousScreen = screenList->Group(PrevN);
  if (PreviousScreen) {
    PreviousScreen->SetInteractable(false);
    PreviousScreen->SetBlocksInput(false);
  }
  screenList->lastScreen = FadeN;
}

void FadeScreen::OnStateUpdate(bt::Animator& animator, const bt::AnimatorStateInfo&) {
  if (_TransitionProgress < 1.0f) {
    SetTransitionProgress(_TransitionProgress + TransitionSpeed * animator.DeltaTime());
    if (PreviousScreen) PreviousScreen->SetAlpha(std::clamp(_TransitionProgress + 1.0f, 0.0f, 1.0f));
    // The fade panel's opacity is 1 - |progress|: 0 at -1, 0.5 at -0.5, full at 0, and 0 again at
    // 1.
    if (bt::PanelGroup* fade = screenList ? screenList->Group(FadeN) : nullptr)
      fade->SetAlpha(std::clamp(1.0f - std::fabs(_TransitionProgress), 0.0f, 1.0f));
    return;
  }
  animator.SetTrigger("Next");
}
