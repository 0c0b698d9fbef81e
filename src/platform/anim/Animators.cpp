/*
 * Keeps a list of animators in the order they were added, without duplicates, and evaluates them
 * from a copy.
 */
#include "platform/anim/Animators.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace bt {

void Animators::Add(Animator* animator) {
  for (auto& a : m_animators)
    if (a.Get() == animator) return;
  m_animators.emplace_back(animator);
}

void Animators::Remove(Animator* animator) {
  // Entries whose Ref has become empty go too, whichever animator is being removed.
  std::erase_if(m_animators, [animator](const Ref<Animator>& a) { return !a || a.Get() == animator; });
}

void Animators::OnAnimate(float dt) {
  float unscaled = GetEngine().GetTime().UnscaledDeltaTime();
  m_walk.assign(m_animators.begin(), m_animators.end());  // evaluating may enable or disable animators
  for (const Ref<Animator>& ref : m_walk) {
    Animator* a = ref.Get();
    // Checked just before evaluation, so an animator disabled earlier in this walk is skipped.
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Evaluate(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  }
}

}  // namespace bt
