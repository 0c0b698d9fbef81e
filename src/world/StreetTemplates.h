// The town's small things: people, cows and cars (models and abductable bodies, the movers are
// added by the chunk builder), street props, the dust of a falling building, the person it
// throws out, and the fire effect.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Scene.h"

namespace StreetTemplates {

/// A person standing at the root; returns the visual child whose texture varies, which carries
/// the walker's animator.
bt::Entity& BuildPerson(bt::Entity& root);
/// A cow with its look variants (children); returns nothing, the Cow mover takes the variants.
void BuildCow(bt::Entity& root);
/// A car facing +z; returns the visual child whose mesh varies.
bt::Entity& BuildCar(bt::Entity& root);
/// A street prop of the layout's kinds; false if the kind is unknown.
bool BuildProp(bt::Entity& root, const std::string& kind);
/// Whether BuildProp knows the kind.
bool IsPropKind(const std::string& kind);

/// Dust rising from a destroyed building ("fx_building_dust").
bt::Template BuildingDust();
/// A person thrown out of a destroyed building ("human_thrown_out"): flies, falls and can be
/// abducted.
bt::Template ThrownPerson();
/// A fire of five particle systems with FX_Fire (mask, fire, flare, sparks, glow).
bt::Template Fire();
/// The effect and person templates above by name, for data that names them.
std::optional<bt::Template> Find(const std::string& name);

}  // namespace StreetTemplates
