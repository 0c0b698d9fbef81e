// Plays sounds named by animation events authored on clips.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class AnimationAudio : public bt::Behaviour {
 public:
  void PlaySound(const std::string& name);
};
