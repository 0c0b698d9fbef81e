/*
 * Keeps a count of the saucers inside the trigger volume and derives Active from it, so Active
 * changes on the first arrival and the last departure; colliders without a Player_ColliderManager
 * above them are ignored on both sides.
 */
#include "bots/RespawnPoint_Logic.h"

#include "bots/SpawnPlayers.h"
#include "core/GameController.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"
#include "ufo/Player_ColliderManager.h"

void RespawnPoint_Logic::OnCreate() {
  Active = true;
  if (GameController* round = GameController::Instance())
    if (SpawnPlayers* spawner = round->GetEntity().GetBehaviour<SpawnPlayers>()) spawner->RegisterRespawn(GetEntity());
}

// Only saucers (their root carries the growth behaviour) occupy a point.
void RespawnPoint_Logic::OnTriggerEnter(bt::Collider& other) {
  if (!other.GetEntity().GetBehaviourInParent<Player_ColliderManager>()) return;
  ++m_inside;
  Active = false;
}

void RespawnPoint_Logic::OnTriggerExit(bt::Collider& other) {
  if (!other.GetEntity().GetBehaviourInParent<Player_ColliderManager>()) return;
  // The guard keeps the count from going below zero when an exit arrives that no entry was counted
  // for.
  if (m_inside > 0) --m_inside;
  if (m_inside == 0) Active = true;
}
