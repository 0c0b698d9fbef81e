// The game scene "GameScene" on the generated town: the long-lived pieces a round needs (hub,
// progression manager with its data, the town data, sound, camera rig), and the scene itself —
// the round controller whose spawner places the player's saucer and the bots on the respawn
// points of the town of the chosen map set, with the round started at once (the menu comes
// with the interface).
#pragma once

#include <optional>

#include "world/Chunks_Generator.h"

namespace bt {
class Engine;
class Scene;
}  // namespace bt

namespace TownGame {
constexpr const char* kSceneName = "GameScene";

/// Creates the missing long-lived pieces and registers the scene; false (with the data faults
/// logged) when a data asset does not load. `choice` replaces the player's level and map
/// counter for every map of this run (benchmarks, tools).
bool Setup(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice = std::nullopt);
/// Setup, then loads the scene now.
bool Boot(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice = std::nullopt);
}  // namespace TownGame
