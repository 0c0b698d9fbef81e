/*
 * Routes the animator's sound events to the sound manager, with this object as the owner key for
 * binding and unbinding; without a manager the sound is skipped.
 */
#include "audio/AnimationAudio.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"

void AnimationAudio::PlaySound(const std::string& name) {
  if (auto* manager = SoundManager::Instance()) manager->PlaySFX(name);
}

void AnimationAudio::OnEnable() {
  bt::Animator* animator = GetEntity().GetBehaviour<bt::Animator>();
  m_animator = animator;
  if (animator)
    animator->BindEvent(kEvent, this, [this](const bt::AnimationEvent& e) { PlaySound(e.stringParameter); });
}

void AnimationAudio::OnDisable() {
  // Uses the animator remembered on enabling, if it still exists.
  if (bt::Animator* animator = m_animator.Get()) animator->UnbindEvents(this);
  m_animator.Reset();
}
