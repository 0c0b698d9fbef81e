/*
 * Recolours the fire's particle systems together, skipping unset ones; without a fire system the
 * colour reads as white.
 */
#include "world/FX_Fire.h"

#include "platform/render/ParticleSystem.h"

void FX_Fire::SetColor(bt::Color color) {
  for (auto* system : {fire.Get(), flare.Get(), sparks.Get(), glow.Get()})
    if (system) system->SetStartColor(color);
}

bt::Color FX_Fire::GetColor() const { return fire ? fire->GetStartColor() : bt::Color::White(); }
