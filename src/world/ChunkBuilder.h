// Turns a chunk layout into a chunk template: ground, roads, buildings, placement points,
// props, waypoint paths with their inhabitants, respawn points, booster spawners and map-edge
// blocks, all below the chunk's root at their layout positions.
#pragma once

#include <memory>

#include "data/ChunkLayout.h"
#include "platform/core/Scene.h"

class ChunkFittings;

namespace ChunkBuilder {
/// `fittings` adds the booster spawners and gems (none when null); it must outlive the template.
bt::Template MakeTemplate(std::shared_ptr<const ChunkLayout> layout, const ChunkFittings* fittings);
/// Fills `chunk` with the layout's contents.
void Build(bt::Entity& chunk, const ChunkLayout& layout, const ChunkFittings* fittings);
}  // namespace ChunkBuilder
