// The physics layers of the town. Everything a saucer can abduct, buildings included, lies on
// the saucers' item layer (their beams search it); buildings there also block the navigation
// data. Map-edge blocks have a layer of their own that no beam or ray searches.
#pragma once

namespace TownLayers {
constexpr int Items = 8;
constexpr int Buildings = Items;
constexpr int EdgeBlocks = 10;
}  // namespace TownLayers
