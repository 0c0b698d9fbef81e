// A behaviour attached to one state of an animator's graph: called when the state is entered,
// on every evaluation while it stays current (from the frame after it was entered), and when
// it is left. Each animator owns its own instances, made from the graph's factories.
//
//   class Fader : public bt::StateBehaviour {
//     void OnStateEnter(bt::Animator& a, const bt::AnimatorStateInfo&) override { m_t = 0; }
//     void OnStateUpdate(bt::Animator& a, const bt::AnimatorStateInfo&) override { m_t += a.DeltaTime(); }
//   };
#pragma once

#include <string>

#include "platform/core/Object.h"

namespace bt {

class Animator;

/// What a state behaviour is told about its state.
struct AnimatorStateInfo {
  std::string name;
  int index = -1;
  /// Seconds since the state was entered, times the state's speed [s].
  float time = 0.0f;
  /// Time over the clip's length (over 1 s without a clip); grows past 1 on looping clips.
  float normalizedTime = 0.0f;
  /// [s]
  float length = 0.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class StateBehaviour : public Object {
 public:
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  std::string ToString() const override { return "StateBehaviour"; }
};

}  // namespace bt
