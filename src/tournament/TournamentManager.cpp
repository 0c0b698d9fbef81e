/*
 * Keeps the pointer to the scene's one tournament manager from creation to destruction, and turns
 * a win count into a reward.
 */
#include "tournament/TournamentManager.h"

#include "core/SingleInstance.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

void TournamentManager::OnCreate() {
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
}

void TournamentManager::OnDestroy() {
  // A duplicate that never became the instance must not clear the real one.
  if (s_instance == this) s_instance = nullptr;
}

int TournamentManager::RewardForWins(int wins, const std::vector<int>& rewardsForPlaces) {
  if (wins < 3 || wins > 5) return 0;
  // Five wins read entry 0, three wins entry 2; a list too short pays 0.
  auto index = static_cast<size_t>(5 - wins);
  return index < rewardsForPlaces.size() ? rewardsForPlaces[index] : 0;
}

namespace TournamentTemplates {

TournamentManager* AddManager(bt::Scene& scene) {
  return scene.CreateEntity("TournamentManager")->AddBehaviour<TournamentManager>();
}

}  // namespace TournamentTemplates
