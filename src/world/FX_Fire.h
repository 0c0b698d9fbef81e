// A fire effect of five particle systems; the name tags colour it after their saucer.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {
class ParticleSystem;
}

class FX_Fire : public bt::Behaviour {
 public:
  bt::Ref<bt::ParticleSystem> mask;
  bt::Ref<bt::ParticleSystem> fire;
  bt::Ref<bt::ParticleSystem> flare;
  bt::Ref<bt::ParticleSystem> sparks;
  bt::Ref<bt::ParticleSystem> glow;

  /// Start colour of fire, flare, sparks and glow; the mask keeps its own.
  void SetColor(bt::Color color);
  /// Start colour of the fire.
  bt::Color GetColor() const;
};
