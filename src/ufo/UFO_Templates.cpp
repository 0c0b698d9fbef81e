/*
 * Builds the saucers and the score pop-up as templates: each returned value pairs a name with a
 * function that fills an empty root entity when the template is instantiated. Both saucer
 * functions run through the same builder, where the player flag picks input, booster parts and
 * level-up burst for the player, or the detection volume and brain for a bot. The builder works
 * from the root outwards, since the beam needs the body collider and the brain's result goes into
 * the movement behaviour, and it attaches the model last.
 */
#include "ufo/UFO_Templates.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/render/ParticleSystem.h"
#include "world/AbductedItem.h"
#include "ufo/CollectAnoncer.h"
#include "ufo/Player_AbductionCollider.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_DetectionCollider.h"
#include "ufo/Player_Input.h"
#include "ufo/Player_Move.h"
#include "ufo/SaucerBoosters.h"
#include "ufo/UFO_SkinModels.h"

namespace {

constexpr float kBodyRadius = 1.8f;
// Measured from the saucer's centre, so at unit scale it reaches 16.2 units past the 1.8 body
// sphere.
constexpr float kDetectionRange = 18.0f;

bt::Entity* Child(bt::Entity& parent, const char* name) { return parent.GetScene().CreateEntity(name, &parent); }

// Sparks thrown all round the saucer at once, played at each level it gains.
bt::ParticleSystem* LevelUpBurst(bt::Entity& root) {
  auto* burst = Child(root, "LevelUpBurst")->AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Sparks);
  bt::ParticleSettings& s = burst->Settings();
  s.StartColor = bt::Color(0.55f, 1.0f, 1.0f, 1.0f);
  // With an emission rate of zero, the burst of 70 is the whole effect, and it fits under the cap
  // of 80 particles set below.
  s.StartSize = 0.35f, s.StartSpeed = 9.0f, s.StartLifetime = 0.7f, s.EmissionRate = 0.0f, s.Burst = 70;
  s.SpreadAngle = 180.0f, s.ShapeRadius = 1.0f, s.Gravity = -3.0f, s.Damping = 0.2f, s.EndSizeScale = 0.3f;
  // Neither looping nor playing on awake keeps the burst silent until it is played.
  s.Looping = false, s.Duration = 0.1f, s.PlayOnAwake = false, s.MaxParticles = 80;
  return burst;
}

void BuildSaucer(bt::Entity& root, const UFO_Database* data, const bt::Template& model, bool player,
                 const bt::Template& collectAnoncer, const UFO_Templates::BrainFactory& brain,
                 const SaucerBoosters* boosters) {
  root.SetLayer(UFO_Templates::kSaucerLayer);
  root.SetTag(player ? "Player" : "Bot");
  auto* rb = root.AddBehaviour<bt::Rigidbody>();
  // A body under gravity would sink out of its flying height.
  rb->SetUseGravity(false);
  rb->SetGroundFriction(0.0f);
  auto* body = root.AddBehaviour<bt::SphereCollider>();
  body->SetRadius(kBodyRadius);
  // The item and the collider manager below start from the same mass of 2. Targeting takes only
  // items of lower mass, so a new saucer is offered mass 1 but not another new saucer.
  root.AddBehaviour<AbductedItem>(player ? AbductedItemType::player : AbductedItemType::bot, UFO_Templates::kStartMass);
  if (player) {
    root.AddBehaviour<Player_Input>();
    // Runs before movement and growth are added, so the fitting cannot expect to find them on the
    // root yet.
    if (boosters) boosters->FitPlayer(root);
  }
  auto* move = root.AddBehaviour<Player_Move>(data);
  auto* cm = root.AddBehaviour<Player_ColliderManager>(data, UFO_Templates::kStartMass);
  cm->CollectAnoncer = collectAnoncer;
  if (player) cm->LevelUpBurst = LevelUpBurst(root);

  bt::Entity* beam = Child(root, "Abduction");
  auto* abduction = beam->AddBehaviour<Player_AbductionCollider>();
  abduction->_playerColl = body;
  abduction->_radius = UFO_SkinModels::kBeamRadius;
  // The saucer layer is included so that rivals can be caught as well as items.
  abduction->_layer = bt::LayerMask::Of(UFO_Templates::kItemLayer) | bt::LayerMask::Of(UFO_Templates::kSaucerLayer);
  abduction->FallbackData = data;
  abduction->Boosters = boosters;

  bt::Entity* laser = Child(root, "LaserRange");
  laser->SetLayer(UFO_Templates::kSaucerLayer);
  auto* range = laser->AddBehaviour<bt::SphereCollider>();
  range->SetRadius(UFO_Templates::kLaserRange);
  // As a trigger it does not push other bodies, and the targeting searches, which ignore triggers,
  // pass over it.
  range->SetIsTrigger(true);
  range->SetEnabled(false);  // armed by the laser booster
  if (boosters) boosters->FitLaserRange(*laser);

  if (!player) {
    bt::Entity* detection = Child(root, "DetectionCollider");
    detection->SetTag("DetectionCollider");
    detection->SetLayer(UFO_Templates::kSaucerLayer);
    auto* volume = detection->AddBehaviour<bt::SphereCollider>();
    volume->SetRadius(kDetectionRange);
    volume->SetIsTrigger(true);
    detection->AddBehaviour<Player_DetectionCollider>();
    // The check matters because calling an empty function throws. By now the root has its
    // movement, growth, beam and detection volume, but no model.
    if (brain) move->m_aiCore = brain(root);
  }
  root.GetScene().Instantiate(model, &root);
}

}  // namespace

namespace UFO_Templates {

bt::Template PlayerSaucer(const UFO_Database* data, bt::Template model, bt::Template collectAnoncer,
                          const SaucerBoosters* boosters) {
  // The templates are captured by value, while the data and boosters are plain pointers that must
  // stay valid for as long as this template can be instantiated.
  return {"PlayerUFO", [data, model, collectAnoncer, boosters](bt::Entity& root) {
            BuildSaucer(root, data, model, true, collectAnoncer, {}, boosters);
          }};
}

bt::Template BotSaucer(const UFO_Database* data, bt::Template model, BrainFactory brain,
                       const SaucerBoosters* boosters) {
  return {"BotUFO", [data, model, brain, boosters](bt::Entity& root) {
            BuildSaucer(root, data, model, false, {}, brain, boosters);
          }};
}

// A screen-space canvas of its own with one bold label placed in pixels from the lower left.
bt::Template CollectAnoncerTemplate() {
  return {"CollectAnoncer", [](bt::Entity& root) {
            root.AddBehaviour<bt::Canvas>()->SetSortingOrder(10);
            bt::Entity* label = Child(root, "ScoreText");
            auto* rect = label->AddBehaviour<bt::RectTransform>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetSizeDelta({240, 64});
            auto* text = label->AddBehaviour<bt::Text>();
            text->SetFontSize(46);
            text->SetAlignment(bt::TextAnchor::MiddleCenter);
            text->SetRichText(false);
            text->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.9f), 3.0f);  // readable over any roof or road
            auto* popUp = root.AddBehaviour<CollectAnoncer>();
            popUp->ScoreText = text;
          }};
}

}  // namespace UFO_Templates
