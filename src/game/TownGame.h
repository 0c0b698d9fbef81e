// The game scene "GameScene" on the generated town: the long-lived pieces a round needs (hub,
// progression manager with its data, the town data, sound, camera rig), and the scene itself —
// the round controller whose spawner places the player's saucer and the bots on the respawn
// points of the town of the chosen map set; with the game's screens the round begins from the
// menu.
#pragma once

#include <optional>

#include "world/Chunks_Generator.h"

namespace bt {
class Engine;
class Scene;
}  // namespace bt

namespace TownGame {
constexpr const char* kSceneName = "GameScene";

/// How a round of the scene begins: at once, one frame after the scene is in place (tools,
/// benchmarks and tests of the round alone), or from the menu of the game's screens, which
/// the UI root switches (the game).
enum class RoundStart { AtOnce, FromMenu };

/// Creates the missing long-lived pieces and registers the scene; false (with the data faults
/// logged) when a data asset does not load. `choice` replaces the player's level and map
/// counter for every map of this run (benchmarks, tools).
bool Setup(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice = std::nullopt,
           RoundStart start = RoundStart::AtOnce);
/// Setup, then loads the scene: now when the round starts at once, else in the next frames.
bool Boot(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice = std::nullopt,
          RoundStart start = RoundStart::AtOnce);
}  // namespace TownGame
