// Places the town of a round in the scene: the map root with its navigation surface and the
// chunk generator, the sunlight and the ground colour. The game scene builder calls it first.
#pragma once

#include <optional>

#include "world/Chunks_Generator.h"

namespace bt {
class Engine;
class Entity;
}  // namespace bt

namespace TownScene {

/// Builds the town from the town data loaded on the engine's scene; nullptr without it.
/// `choice` replaces the player's level and map counter (tools, benchmarks, tests);
/// `fittings` adds the boosters' parts to the chunks (see Chunks_Generator).
bt::Entity* BuildTown(bt::Engine& engine, std::optional<Chunks_Generator::MapChoice> choice,
                      const ChunkFittings* fittings);

}  // namespace TownScene
