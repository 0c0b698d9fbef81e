#include "ufo/UFO_Targeting.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/BoosterKinds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Move.h"
#include "ufo/UFO_Templates.h"
#include "world/AbductedItem.h"

namespace UFO_Targeting {

namespace {
constexpr float kBelowGround = -10.0f;
/// Searches reach this high above the ground: every saucer flies below [world units].
constexpr float kSkyHeight = 1000.0f;
/// The first radius of a search; each further search doubles it [world units].
constexpr float kFirstReach = 24.0f;
constexpr int kReaches = 5;

template <class Accept>
bool Takes(const AbductedItem& item, const bt::Entity& self, int level, const Skip& skip, Accept accept) {
  if (&item.GetEntity() == &self || item.IsAbducted() || item.Mass() >= level || !accept(item)) return false;
  if (item.GetEntity().Position().y < kBelowGround) return false;  // pooled pick-ups wait far below
  if (skip && skip(item)) return false;
  auto* move = item.GetEntity().GetBehaviour<Player_Move>();
  return !move || move->moveState != MoveState::Arrive;
}

// The solid colliders within `reach` of the vertical line through `at`.
const std::vector<bt::Collider*>& Around(bt::Scene& scene, bt::Vector3 at, float reach, uint32_t layers) {
  static thread_local std::vector<bt::Collider*> found;
  if (found.capacity() == 0) found.reserve(512);  // a wide search's answer, from the first on
  scene.GetEngine().Service<bt::PhysicsWorld>().OverlapCapsule({at.x, kBelowGround, at.z}, {at.x, kSkyHeight, at.z},
                                                                reach, layers, bt::QueryTriggers::Ignore, found);
  return found;
}

// The nearest item within `range` that `level` can abduct and `accept` takes. Widening
// searches of the physics grid: an item found within the reach of a search is the nearest
// of all, since everything nearer stands in that search too. The last resort walks the scene,
// for items with no collider of their own.
template <class Accept>
AbductedItem* Nearest(bt::Scene& scene, const bt::Entity& self, int level, float range, const Skip& skip,
                      Accept accept) {
  bt::Vector3 at = self.Position().Flat();
  uint32_t layers = bt::LayerMask::Of(UFO_Templates::kItemLayer) | bt::LayerMask::Of(UFO_Templates::kSaucerLayer);
  float reach = std::min(kFirstReach, range);
  for (int i = 0; i < kReaches; ++i) {
    AbductedItem* best = nullptr;
    float bestDistance = reach * reach;
    for (bt::Collider* c : Around(scene, at, reach, layers)) {
      AbductedItem* item = c->GetEntity().GetBehaviourInParent<AbductedItem>();
      if (!item || !Takes(*item, self, level, skip, accept)) continue;
      float d = (item->GetEntity().Position().Flat() - at).SqrMagnitude();
      if (d < bestDistance) {
        best = item;
        bestDistance = d;
      }
    }
    if (best || reach >= range) return best;
    reach = std::min(reach * 2.0f, range);
  }
  AbductedItem* best = nullptr;
  float bestDistance = range * range;
  for (AbductedItem* item : scene.FindObjectsOfType<AbductedItem>()) {
    if (!Takes(*item, self, level, skip, accept)) continue;
    float d = (item->GetEntity().Position().Flat() - at).SqrMagnitude();
    if (d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
}
}  // namespace

AbductedItem* NearestPrey(bt::Scene& scene, const bt::Entity& self, int level, const Skip& skip) {
  return Nearest(scene, self, level, std::numeric_limits<float>::infinity(), skip, [](const AbductedItem&) { return true; });
}

bool IsBooster(const AbductedItem& item) { return BoosterOf(item.AbductedType()).has_value(); }

AbductedItem* NearestBooster(bt::Scene& scene, const bt::Entity& self, int level, float range, const Skip& skip) {
  return Nearest(scene, self, level, range, skip, IsBooster);
}

bt::Vector3 Middle(bt::Scene& scene) {
  bt::Vector3 sum;
  int count = 0;
  for (AbductedItem* item : scene.FindObjectsOfType<AbductedItem>()) {
    bt::Vector3 p = item->GetEntity().Position();
    if (p.y < kBelowGround) continue;
    sum += p.Flat();
    ++count;
  }
  return count > 0 ? sum / static_cast<float>(count) : bt::Vector3{};
}

Player_ColliderManager* NearestThreat(bt::Scene& scene, const bt::Entity& self, int level, float range) {
  bt::Vector3 at = self.Position().Flat();
  Player_ColliderManager* best = nullptr;
  float bestDistance = range * range;
  for (bt::Collider* c : Around(scene, at, range, bt::LayerMask::Of(UFO_Templates::kSaucerLayer))) {
    Player_ColliderManager* cm = c->GetEntity().GetBehaviourInParent<Player_ColliderManager>();
    if (!cm || &cm->GetEntity() == &self || !cm->Enabled() || cm->Mass <= level) continue;
    float d = (cm->GetEntity().Position().Flat() - at).SqrMagnitude();
    if (d < bestDistance) {
      best = cm;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace UFO_Targeting
