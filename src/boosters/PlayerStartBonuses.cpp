/*
 * Raises the saucer's AddingScore once at start, unless the player's level is above 1 or no
 * GameManager exists.
 */
#include "boosters/PlayerStartBonuses.h"

#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "ufo/Player_ColliderManager.h"

void PlayerStartBonuses::OnStart() {
  GameManager* manager = GameManager::Instance();
  if (!manager || manager->PlayerLevel > 1) return;
  if (auto* cm = GetEntity().GetBehaviour<Player_ColliderManager>()) cm->AddingScore += _addingScore;
}
