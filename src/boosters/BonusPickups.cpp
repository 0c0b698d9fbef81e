/*
 * Assembles gems, booster pick-ups and the protection effect from primitive shapes in code. A
 * template here is a name with a build function that fills in a root entity. Gems and pick-ups
 * share Base for their collider and abductable item, and BuildPickup adds the booster's behaviour,
 * pointer and shape. Resolve puts these builds into the templates of the booster data; it has to
 * run before they are used, since GodModeBonus shows no particles for a template without a build.
 */
#include "boosters/BonusPickups.h"

#include <memory>

#include "boosters/Bonus.h"
#include "boosters/BonusUIIndicator.h"
#include "boosters/Laser.h"
#include "data/BonusDatabase.h"
#include "data/BoosterKinds.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ModelBuilder.h"
#include "world/AbductedItem.h"
#include "ufo/UFO_Templates.h"

namespace {

// Makes a new material on each call, so a change to one leaves the other models as they are.
std::shared_ptr<bt::Material> Glowing(const char* name, bt::Color color, float glow) {
  auto m = std::make_shared<bt::Material>();
  m->name = name;
  m->color = color;
  m->SetFloat("_EmissionCoef", glow);
  return m;
}

// Returns the child that holds the model, not the root: a pick-up's model is rescaled as the
// player grows, and the collider on the root must not scale with it.
bt::Entity& Base(bt::Entity& root, AbductedItemType type, float radius) {
  root.SetLayer(UFO_Templates::kItemLayer);
  root.AddBehaviour<bt::SphereCollider>()->SetRadius(radius);
  root.AddBehaviour<AbductedItem>(type, 1);
  return *root.GetScene().CreateEntity("Model", &root);
}

void BuildPickup(bt::Entity& root, BonusType type) {
  // The kind supplies the pointer's icon and colour only; the model's colours are set in the cases
  // below and have to be changed separately.
  const BoosterKind& kind = BoosterKindOf(type);
  bt::Entity& model = Base(root, PickupOf(type), 0.9f);
  auto* bonus = root.AddBehaviour<Bonus>();
  bonus->BonusType = type;
  bonus->BonusGo = &model;
  bonus->Indicator = BonusUIIndicator::Create(root, kind.PickupIcon, bt::Color::Hex(kind.Color));
  using bt::PrimitiveType;
  // There is no default: a type without a case would get its collider, item and pointer but an
  // empty model.
  switch (type) {
    case BonusType::speed: {
      bt::ModelBuilder m(model, Glowing("speed pick-up", bt::Color::Hex(0x3aa0ff), 0.8f));
      m.Part(PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.6f, 0.3f, 1.6f});
      m.Part(PrimitiveType::Cone, {0, 0.75f, 0.1f}, {0.8f, 0.9f, 0.8f}, Glowing("speed arrow", bt::Color::White(), 1.0f),
             {90, 0, 0});
      break;
    }
    case BonusType::size: {
      bt::ModelBuilder m(model, Glowing("size pick-up", bt::Color::Hex(0xff9a2a), 0.8f));
      m.Part(PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.6f, 0.3f, 1.6f});
      // One material serves both bars of the plus. The upright bar is 1.0 high about 0.8, so it
      // spans 0.3 to 1.3 and starts at the top of the disc.
      auto white = Glowing("size plus", bt::Color::White(), 1.0f);
      m.Part(PrimitiveType::Box, {0, 0.8f, 0}, {1.0f, 0.3f, 0.3f}, white);
      m.Part(PrimitiveType::Box, {0, 0.8f, 0}, {0.3f, 1.0f, 0.3f}, white);
      break;
    }
    case BonusType::key: {
      bt::ModelBuilder m(model, Glowing("key", bt::Color::Hex(0xffd23a), 0.9f));
      m.Part(PrimitiveType::Cylinder, {0, 1.0f, 0}, {0.7f, 0.15f, 0.7f}, nullptr, {90, 0, 0});
      m.Part(PrimitiveType::Box, {0, 0.45f, 0}, {0.18f, 0.8f, 0.18f});
      m.Part(PrimitiveType::Box, {0.15f, 0.15f, 0}, {0.3f, 0.12f, 0.15f});
      break;
    }
    case BonusType::destroy: {
      bt::ModelBuilder m(model, Glowing("laser pick-up", bt::Color::Hex(0xff3a3a), 0.8f));
      m.Part(PrimitiveType::Cylinder, {0, 0.15f, 0}, {1.6f, 0.3f, 1.6f});
      m.Part(PrimitiveType::Cylinder, {0, 0.8f, 0}, {0.35f, 1.0f, 0.35f}, Glowing("laser core", bt::Color::White(), 1.2f));
      break;
    }
  }
}

// Gives a template named in the data the build of ours by that name; an unknown name is a data
// fault, logged once here, and leaves the template empty (the effect is then not shown).
void Bind(bt::Template& named, const char* ours, const bt::Template& build) {
  // A template that already has a build keeps it, so a second Resolve changes nothing here. An
  // empty name is passed over without a log line.
  if (named.build || named.name.empty()) return;
  if (named.name == ours) named.build = build.build;
  else bt::Log::Error("BonusDatabase: no template named \"{}\"; expected \"{}\"", named.name, ours);
}

}  // namespace

namespace BonusPickups {

bt::Template Gem() {
  return {"Gem", [](bt::Entity& root) {
            bt::Entity& model = Base(root, AbductedItemType::gem, 0.6f);
            bt::ModelBuilder m(model, Glowing("gem", bt::Color::Hex(0x2ef2c8), 1.0f));
            m.Part(bt::PrimitiveType::Cone, {0, 0.95f, 0}, {0.9f, 0.5f, 0.9f});
            m.Part(bt::PrimitiveType::Cone, {0, 0.45f, 0}, {0.9f, 0.5f, 0.9f}, nullptr, {180, 0, 0});
          }};
}

bt::Template Pickup(BonusType type) {
  // The type is captured by value because the build runs after this function has returned.
  return {std::string("Pickup_") + ToString(type), [type](bt::Entity& root) { BuildPickup(root, type); }};
}

bt::Template Protection() {
  // Skips Base: the effect hangs on a saucer as its child, so it must not bring a collider or an
  // abductable item of its own.
  return {kProtection, [](bt::Entity& root) {
            // A see-through shell round the saucer with a slow glow inside it.
            bt::ModelBuilder shell(root, [] {
              auto m = Glowing("protection shell", bt::Color{0.45f, 0.9f, 1.0f, 0.28f}, 0.9f);
              m->transparent = true;
              return m;
            }());
            shell.Part(bt::PrimitiveType::Sphere, {0, 0.2f, 0}, {5.2f, 3.0f, 5.2f});
            auto* glow = root.AddBehaviour<bt::ParticleSystem>(bt::ParticlePreset::Glow);
            glow->SetStartColor(bt::Color{0.4f, 0.9f, 1.0f, 0.45f});
            glow->Settings().StartSize = 4.5f;
          }};
}

void Resolve(BonusDatabase& boosters) {
  for (BonusTemplate& entry : boosters.AllBonuses) {
    // A build set earlier wins over the one made here.
    if (entry.Template.build) continue;
    // Copied out so that the build holds the type itself and no reference into the list. Only the
    // build is assigned below; the entry's name stays as the data gave it.
    BonusType type = entry.BonusType;
    entry.Template.build = [type](bt::Entity& root) { BuildPickup(root, type); };
  }
  Bind(boosters.GMUFOParticles, kProtection, Protection());
  Bind(boosters.DBLaser, Laser::kTemplateName, Laser::Template());
}

}  // namespace BonusPickups
