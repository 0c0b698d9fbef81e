/*
 * Hides every variant, then shows one at random; if the drawn entry's entity is gone, none is
 * shown.
 */
#include "world/Environment_SelectMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

void Environment_SelectMesh::OnStart() {
  for (auto& mesh : Meshes)
    if (mesh) mesh->SetActive(false);
  if (Meshes.empty()) return;
  if (auto* shown = Meshes[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(Meshes.size())))].Get())
    shown->SetActive(true);
}
