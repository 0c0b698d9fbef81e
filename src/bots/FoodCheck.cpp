#include "bots/FoodCheck.h"

#include <algorithm>

#include "bots/DecisionHandler.h"
#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "ufo/UFO_SkinModels.h"
#include "ufo/UFO_Targeting.h"
#include "world/AbductedItem.h"

bool FoodCheck::Wanted(const AbductedItem& item, const DecisionHandler& AICore) const {
  if (item.IsAbducted() || item.Mass() >= AICore.OwnMass() || &item == AICore.myAbduction.Get()) return false;
  if (GlobalDataManager* data = AICore.myDataManager.Get(); data && data->LastTarget.Get() == &item) return false;
  // Boosters share the items' layer: the booster search keeps to them.
  return m_targetType != TargetType::powerUp || UFO_Targeting::IsBooster(item);
}

// A path ends on the data; a target inside an obstacle (a building the data is cut around)
// counts as reached when the path ends within `reach` of it, where the beam takes it.
bool FoodCheck::Reaches(float reach, bt::Vector3 target) const {
  if (path.IsComplete()) return true;
  if (path.status != bt::NavMeshPathStatus::PathPartial || path.corners.empty()) return false;
  return (path.corners.back() - target).Flat().Magnitude() <= reach;
}

bool FoodCheck::Check(DecisionHandler& AICore) {
  if (!Ready()) return false;
  GlobalDataManager* data = AICore.myDataManager.Get();
  switch (m_targetType) {
    case TargetType::food: detectRadius = data ? data->FoodDetectRadius() : detectRadius; break;
    case TargetType::player: detectRadius = data ? data->PlayerDetectRadius() : detectRadius; break;
    case TargetType::powerUp: detectRadius = data ? data->PowerUpDetectRadius() : detectRadius; break;
  }
  cooldownTimer = m_checkCooldown;
  bt::NavAgent* agent = AICore.myAgent.Get();
  if (!agent || !agent->IsOnNavMesh()) return false;
  bt::Vector3 center = GetEntity().Position().Flat();
  SearchAround(center, m_found);
  if (m_found.empty()) return false;

  // Nearest by path; a path is never shorter than the straight line, so candidates are asked
  // in order of straight distance and the asking stops once none can beat the best path.
  m_candidates.clear();
  m_candidates.reserve(m_found.capacity());
  for (size_t i = 0; i < m_found.size(); ++i) {
    AbductedItem* item = m_found[i]->GetEntity().GetBehaviourInParent<AbductedItem>();
    if (!item || !Wanted(*item, AICore)) continue;
    bt::Vector3 at = m_found[i]->GetEntity().Position().Flat();
    m_candidates.push_back({item, at, (at - center).Magnitude(), i});
  }
  // Ties keep the query's order (a stable sort would ask the heap for its buffer).
  std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.straight < b.straight || (a.straight == b.straight && a.order < b.order);
  });
  bt::Entity* root = AICore.myAbduction ? &AICore.myAbduction->GetEntity() : &GetEntity();
  float reach = UFO_SkinModels::kBeamRadius * root->LocalScale().x;
  const Candidate* best = nullptr;
  float bestLength = kMaxPathLength;
  for (const Candidate& c : m_candidates) {
    if (c.straight > bestLength) break;
    if (best && c.item == best->item) continue;
    if (!agent->CalculatePath(c.at, path) || !Reaches(reach, c.at)) continue;
    float length = path.Length();
    if (length < bestLength || (best && length == bestLength && c.order < best->order)) {
      best = &c;
      bestLength = length;
    }
  }
  if (!best) return false;
  if (data) data->CurrentTarget = best->item;
  AICore.SwitchState(m_OnSuccessActivity);
  return true;
}
