#include "ufo/UFO_Targeting.h"

#include <limits>

#include "platform/core/Scene.h"
#include "ufo/AbductedItem.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Move.h"

namespace UFO_Targeting {

namespace {
constexpr float kBelowGround = -10.0f;

// The nearest item within `range` that `level` can abduct and `accept` takes.
template <class Accept>
AbductedItem* Nearest(bt::Scene& scene, const bt::Entity& self, int level, float range, const Skip& skip,
                      Accept accept) {
  bt::Vector3 at = self.Position().Flat();
  AbductedItem* best = nullptr;
  float bestDistance = range * range;
  for (AbductedItem* item : scene.FindObjectsOfType<AbductedItem>()) {
    if (&item->GetEntity() == &self || item->IsAbducted() || item->Mass() >= level || !accept(*item)) continue;
    if (item->GetEntity().Position().y < kBelowGround) continue;  // pooled pick-ups wait far below
    if (skip && skip(*item)) continue;
    if (auto* move = item->GetEntity().GetBehaviour<Player_Move>(); move && move->moveState == MoveState::Arrive)
      continue;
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

bool IsBooster(const AbductedItem& item) {
  switch (item.AbductedType()) {
    case AbductedItemType::speed_bonus:
    case AbductedItemType::size_bonus:
    case AbductedItemType::destroy_bonus:
    case AbductedItemType::key: return true;
    default: return false;
  }
}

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
  for (Player_ColliderManager* cm : scene.FindObjectsOfType<Player_ColliderManager>()) {
    if (&cm->GetEntity() == &self || !cm->Enabled() || cm->Mass <= level) continue;
    float d = (cm->GetEntity().Position().Flat() - at).SqrMagnitude();
    if (d < bestDistance) {
      best = cm;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace UFO_Targeting
