// The saucer models (skins), built from procedural meshes: each has its own shape and colours,
// a beam, the size and direction markers under the saucer, the skull marks and the crown, with
// a UFO_Logic on its root. Skins are found by the model name the skin catalogue gives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Scene.h"

class StoreItemsDatabase;

namespace UFO_SkinModels {
/// Beam radius and height of the model at saucer scale 1 and level 1 [units: world units].
constexpr float kBeamRadius = 2.2f;

/// Every model name, in a stable order; the first is the default model.
const std::vector<std::string>& Names();
/// The model of that name; the default model (and a warning) for a name not known.
bt::Template Find(const std::string& name);
/// The default model.
bt::Template Default();
/// The saucer of the model `name` alone, for showing it (no behaviours, beam or markers).
bt::Template Preview(const std::string& name);
/// Gives every skin of the catalogue the build of its model.
void Resolve(StoreItemsDatabase& catalogue);
}  // namespace UFO_SkinModels
