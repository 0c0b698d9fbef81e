/*
 * Announces the point to the registry beside the round controller, then derives Active from a
 * count that trigger entries and exits keep.
 */
#include "world/RespawnPoint_Logic.h"

#include "core/GameController.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "world/AbductedItem.h"
#include "world/RespawnRegistry.h"

void RespawnPoint_Logic::OnCreate() {
  Active = true;
  if (GameController* round = GameController::Instance())
    if (auto* registry = round->GetEntity().GetBehaviour<RespawnRegistry>()) registry->RegisterRespawn(GetEntity());
}

// Only saucers occupy a point.
void RespawnPoint_Logic::OnTriggerEnter(bt::Collider& other) {
  if (!AbductedItem::OfSaucer(other.GetEntity())) return;
  ++m_inside;
  Active = false;
}

void RespawnPoint_Logic::OnTriggerExit(bt::Collider& other) {
  if (!AbductedItem::OfSaucer(other.GetEntity())) return;
  // With two inside, the first exit leaves 1 and the point stays taken; the guard stops the count
  // at 0.
  if (m_inside > 0) --m_inside;
  if (m_inside == 0) Active = true;
}
