// The animation service: evaluates every enabled animator once per frame, at the animation
// step of the frame loop (after the frame tick and its routines, before the late frame tick),
// in the order the animators were enabled.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace bt {

class Animator;

class Animators : public EngineService {
 public:
  explicit Animators(Engine& engine) : EngineService(engine) {}
  void Add(Animator* animator);
  void Remove(Animator* animator);
  void OnAnimate(float dt) override;
  size_t Count() const { return m_animators.size(); }

 private:
  std::vector<Ref<Animator>> m_animators;
  std::vector<Ref<Animator>> m_walk;  // OnAnimate's copy, kept to reuse its storage
};

}  // namespace bt
