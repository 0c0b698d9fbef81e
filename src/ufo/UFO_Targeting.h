// Finding what a saucer could go for: the nearest item it can abduct, the nearest saucer
// that could abduct it, and the nearest booster in sight. Used by the autopilot.
#pragma once

#include <functional>

#include "platform/core/Math.h"

namespace bt {
class Entity;
class Scene;
}  // namespace bt
class AbductedItem;
class Player_ColliderManager;

namespace UFO_Targeting {
/// Items a caller has given up on.
using Skip = std::function<bool(const AbductedItem&)>;
/// The nearest item on the ground plane with a mass below `level`, not being abducted, that
/// is not `self` and not a saucer still arriving; nullptr when there is none.
AbductedItem* NearestPrey(bt::Scene& scene, const bt::Entity& self, int level, const Skip& skip = {});
/// The nearest booster or key pick-up within `range` that `level` can abduct; nullptr if none.
AbductedItem* NearestBooster(bt::Scene& scene, const bt::Entity& self, int level, float range, const Skip& skip = {});
/// Whether the item is a booster or key pick-up.
bool IsBooster(const AbductedItem& item);
/// The middle of every abductable item on the ground (the origin when there is none).
bt::Vector3 Middle(bt::Scene& scene);
/// The nearest other saucer whose level is above `level` within `range`; nullptr if none.
Player_ColliderManager* NearestThreat(bt::Scene& scene, const bt::Entity& self, int level, float range);
}  // namespace UFO_Targeting
