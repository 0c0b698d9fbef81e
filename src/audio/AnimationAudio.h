// Plays the sounds that animation events authored on clips name: an event "PlaySound" with a
// text parameter (the sound's name in "Sounds Database") on the state machine of its own
// entity. Add it after that entity's Animator; it listens while it is enabled.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
}

class AnimationAudio : public bt::Behaviour {
 public:
  /// The clip events' function name this behaviour answers.
  static constexpr const char* kEvent = "PlaySound";

  void PlaySound(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bt::Ref<bt::Animator> m_animator;
};
