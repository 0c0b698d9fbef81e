/*
 * Passes a trigger name on to the animator of the same entity, looked up on every call; without
 * one it only logs a warning.
 */
#include "ui/UIMenu.h"

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"

void UIMenu::Change(const std::string& trigger) {
  bt::Animator* animator = GetEntity().GetBehaviour<bt::Animator>();
  if (!animator) {
    bt::Log::Warning("UIMenu on {}: no animation state machine for \"{}\"", GetEntity().Name(), trigger);
    return;
  }
  animator->SetTrigger(trigger);
}
