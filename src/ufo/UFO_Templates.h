// The saucer templates: the player's and the bot's, each a root with a physics body, a body
// collider, the abductable item, movement and growth, and children for the beam, the laser
// range and (bots) the detection volume, plus a model (skin).
#pragma once

#include <functional>

#include "platform/core/Scene.h"
#include "world/TownLayers.h"

class SaucerBoosters;
class SaucerBrain;
class UFO_Database;

namespace UFO_Templates {
/// Layers of the saucers' bodies and of the abductable world.
constexpr int kSaucerLayer = 9;
constexpr int kItemLayer = TownLayers::Items;
/// Size level a saucer starts a round with.
constexpr int kStartMass = 2;
/// Radius of the laser range's trigger volume [units: world units].
constexpr float kLaserRange = 14.0f;

/// `boosters` fits the booster parts and gives taken boosters their effect (none when null);
/// it must outlive the saucers.
bt::Template PlayerSaucer(const UFO_Database* data, bt::Template model, bt::Template collectAnoncer,
                          const SaucerBoosters* boosters);
/// A bot's saucer; `brain` adds its decision maker to the root (none when empty).
using BrainFactory = std::function<SaucerBrain*(bt::Entity& root)>;
bt::Template BotSaucer(const UFO_Database* data, bt::Template model, BrainFactory brain,
                       const SaucerBoosters* boosters);
/// The score pop-up shown above the player's saucer.
bt::Template CollectAnoncerTemplate();
}  // namespace UFO_Templates
