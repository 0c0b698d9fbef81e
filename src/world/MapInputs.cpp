/*
 * Supplies the map generator with the player level, a saved counter and the navigation build;
 * without a manager the level reads as 0, and navigation problems are logged, not returned to the
 * caller.
 */
#include "world/MapInputs.h"

#include "core/CustomPrefs.h"
#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSurface.h"

namespace MapInputs {

int PlayerLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->PlayerLevel : 0;
}

int TryCountOnMap() { return Ravelin::CustomPrefs::Get(PrefKeys::TryCountOnMap); }

void BuildNavigation(bt::Entity& generator, bt::Vector3 extent) {
  auto* surface = generator.GetBehaviourInParent<bt::NavMeshSurface>();
  if (!surface) {
    bt::Log::Warning("Chunks_Generator: no navigation surface above {}, the town has no navigation data",
                     generator.Name());
    return;
  }
  // The ground must be set first, since the build works over it.
  surface->SetGround(bt::Vector3::Zero(), extent);
  if (!surface->BuildNavMesh()) bt::Log::Error("Chunks_Generator: the navigation build of {} failed", generator.Name());
}

}  // namespace MapInputs
