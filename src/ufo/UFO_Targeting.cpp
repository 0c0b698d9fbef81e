#include "ufo/UFO_Targeting.h"

#include "platform/core/Scene.h"
#include "ufo/AbductedItem.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Move.h"

namespace UFO_Targeting {

namespace {
constexpr float kBelowGround = -10.0f;
}

AbductedItem* NearestPrey(bt::Scene& scene, const bt::Entity& self, int level, const Skip& skip) {
  bt::Vector3 at = self.Position().Flat();
  AbductedItem* best = nullptr;
  float bestDistance = 0.0f;
  for (AbductedItem* item : scene.FindObjectsOfType<AbductedItem>()) {
    if (&item->GetEntity() == &self || item->IsAbducted() || item->Mass() >= level) continue;
    if (item->GetEntity().Position().y < kBelowGround) continue;  // pooled pick-ups wait far below
    if (skip && skip(*item)) continue;
    if (auto* move = item->GetEntity().GetBehaviour<Player_Move>(); move && move->moveState == MoveState::Arrive)
      continue;
    float d = (item->GetEntity().Position().Flat() - at).SqrMagnitude();
    if (!best || d < bestDistance) {
      best = item;
      bestDistance = d;
    }
  }
  return best;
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
