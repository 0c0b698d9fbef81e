/*
 * Scans around the bot for a heavier saucer not yet abducted; the first one found becomes the
 * shared current target and the bot switches to the success activity.
 */
#include "bots/RetreatCheck.h"

#include "bots/DecisionHandler.h"
#include "bots/GlobalDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/AbductedItem.h"

bool RetreatCheck::Check(DecisionHandler& AICore) {
  if (!Ready()) return false;
  GlobalDataManager* data = AICore.myDataManager.Get();
  if (data) detectRadius = data->RetreatDetectRadius();
  // Started before the agent is tested, so a failed check waits too.
  cooldownTimer = m_checkCooldown;
  bt::NavAgent* agent = AICore.myAgent.Get();
  if (!agent || !agent->IsOnNavMesh()) return false;
  bt::Vector3 center = GetEntity().Position().Flat();
  SearchAround(center, m_found);
  int own = AICore.OwnMass();
  for (bt::Collider* c : m_found) {
    AbductedItem* item = c->GetEntity().GetBehaviourInParent<AbductedItem>();
    // Equal mass is no threat: with 5 of its own, the bot ignores 5 and flees 6.
    if (!item || item->IsAbducted() || item->Mass() <= own) continue;
    if (data) data->CurrentTarget = item;
    AICore.SwitchState(m_OnSuccessActivity);
    return true;
  }
  return false;
}
