// The physics layers of the town: buildings block the navigation data and the camera's
// see-through ray; map-edge blocks stay out of both.
#pragma once

namespace TownLayers {
constexpr int Buildings = 8;
constexpr int EdgeBlocks = 9;
}  // namespace TownLayers
