// The town's building and tree templates: the named variants the environment data lists
// (houses, trees, farm houses) and the authored buildings of chunk layouts, each a
// destructible, abductable entity with a procedural model.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Scene.h"

class DataFaults;
class EnvironmentDatabase;

namespace TownTemplates {

/// What a building looks like and weighs [Size: x, y (height), z in world units].
struct BuildingPlan {
  std::string Look = "block";
  bt::Vector3 Size{8, 8, 8};
  int Mass = 4;
  bt::Color Color = bt::Color::Hex(0xd8cbb4);
};

/// The environment variant of that name, or nothing.
std::optional<bt::Template> Find(const std::string& name);
/// Every name Find knows.
std::vector<std::string> Names();
/// Gives every variant the environment data names the build of ours by that name; an unknown
/// name is a fault in `faults` and leaves its variant unbuilt (it is never placed).
void Resolve(EnvironmentDatabase& environment, DataFaults& faults);

/// Fills `root` (at its place) with a building: abductable, destructible, see-through.
void BuildBuilding(bt::Entity& root, const BuildingPlan& plan);
/// A look name's palette colour for a building drawn at random from the engine's generator.
bt::Color BuildingColor(const std::string& look, bt::Random& random);

}  // namespace TownTemplates
