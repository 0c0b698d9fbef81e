/*
 * Drives one laser beam and builds its template. OnStart sets the lifetime, grounds the target,
 * detaches the hit effect and scales the beam by the shooter's mass; after that each hub tick
 * redraws the line from the beam's current position to Target. The shooter has to set Target
 * before OnStart runs, because the effect is placed there once.
 */
#include "boosters/Laser.h"

#include "boosters/Bonus.h"
#include "core/EventManager.h"
#include "data/BonusDatabase.h"
#include "platform/core/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ufo/Player_ColliderManager.h"

void Laser::OnStart() {
  lr = GetEntity().GetBehaviour<bt::LineRenderer>();
  if (const BonusDatabase* db = BoosterTuning()) _timeToDestroy = db->DBLaserTime;
  GetScene().Destroy(&GetEntity(), _timeToDestroy);
  Target.y = 0.0f;
  if (bt::Entity* effect = Effect.Get()) {
    effect->SetPosition(Target);
    effect->SetParent(nullptr);
    // Once detached, the effect stays at the building while the beam moves with the saucer, but it
    // no longer goes away with the beam's entity, so it needs its own timed destruction.
    GetScene().Destroy(effect, _timeToDestroy);
  }
  // As wide as the firing saucer is large.
  const Player_ColliderManager* shooter = GetEntity().GetBehaviourInParent<Player_ColliderManager>();
  if (bt::LineRenderer* line = lr.Get(); line && shooter) {
    line->SetStartWidth(line->StartWidth() * static_cast<float>(shooter->Mass));
    // The start width is already scaled here, so copying it gives both ends the same width: 0.35
    // with a Mass of 4 becomes 1.4 at both.
    line->SetEndWidth(line->StartWidth());
  }
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &Laser::SelfUpdate);
    m_subscribed = true;
  }
  // Places the beam at once instead of leaving it undrawn until the next tick.
  SelfUpdate();
}

void Laser::OnDisable() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &Laser::SelfUpdate);
  m_subscribed = false;
}

void Laser::SelfUpdate() {
  bt::LineRenderer* line = lr.Get();
  if (!line) return;
  line->SetPositions({GetEntity().Position(), {Target.x, 0.0f, Target.z}});
}

bt::Template Laser::Template() {
  return {kTemplateName, [](bt::Entity& root) {
            auto* line = root.AddBehaviour<bt::LineRenderer>();
            line->SetWidths(0.35f, 0.35f);
            line->SetColors(bt::Color{1.0f, 0.25f, 0.2f, 1.0f}, bt::Color{1.0f, 0.75f, 0.45f, 1.0f});
            auto material = std::make_shared<bt::Material>();
            material->name = "laser beam";
            material->color = bt::Color::White();
            material->SetFloat("_EmissionCoef", 1.5f);
            line->SetMaterial(material);
            bt::Entity* effect = root.GetScene().CreateEntity("Effect", &root);
            auto* sparks = effect->AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Sparks);
            sparks->SetStartColor(bt::Color{1.0f, 0.45f, 0.3f, 1.0f});
            effect->AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Flare)->SetStartColor(bt::Color{1.0f, 0.3f, 0.2f, 0.8f});
            root.AddBehaviour<Laser>()->Effect = effect;
          }};
}
