/*
 * Serves the chunk and environment databases, taking each from the GameManager when it holds one
 * and otherwise from the TownData behaviour in the scene. Load attaches that behaviour only after
 * both databases have loaded and the environment's variants have resolved, so a failed load leaves
 * no half-filled holder behind.
 */
#include "world/TownData.h"

#include "core/GameManager.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "world/TownTemplates.h"

TownData* TownData::Find(bt::Scene& scene) { return scene.FindObjectOfType<TownData>(true); }

ChunksDatabase* TownData::ChunksData(bt::Scene& scene) {
  // Tested per database, so the two lookups may draw on different owners.
  if (GameManager* manager = GameManager::Instance(); manager && manager->ChunksDatabase)
    return manager->ChunksDatabase.get();
  TownData* data = Find(scene);
  return data ? data->Chunks.get() : nullptr;
}

const EnvironmentDatabase* TownData::Environment(bt::Scene& scene) {
  if (GameManager* manager = GameManager::Instance(); manager && manager->EnvironmentDatabase)
    return manager->EnvironmentDatabase.get();
  TownData* data = Find(scene);
  return data ? data->EnvironmentData.get() : nullptr;
}

TownData* TownData::Load(bt::Engine& engine, DataFaults& faults) {
  const bt::Assets& assets = engine.Service<bt::Assets>();
  auto chunks = ChunksDatabase::Load(assets, faults);
  auto environment = EnvironmentDatabase::Load(assets, faults);
  if (!chunks || !environment) return nullptr;
  // The caller's faults may already hold lines, so only growth during Resolve counts as failure
  // here.
  size_t faultsBefore = faults.Lines().size();
  TownTemplates::Resolve(*environment, faults);
  if (faults.Lines().size() != faultsBefore) return nullptr;
  bt::Entity* holder = engine.GetScene().CreateEntity("TownData");
  engine.GetScene().MarkPersistent(holder);
  auto* data = holder->AddBehaviour<TownData>();
  data->Chunks = std::move(chunks);
  data->EnvironmentData = std::move(environment);
  return data;
}
