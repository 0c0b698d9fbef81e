// Fills the placement points of a chunk (its direct children) with houses, trees and farm
// houses drawn at random from the environment data, once, when first enabled.
#pragma once

#include "platform/core/Behaviour.h"

class EnvironmentDatabase;

class EnvironmentGenerator : public bt::Behaviour {
 public:
  /// The data drawn from; defaults to the game's environment data.
  const EnvironmentDatabase* environmentDatabase = nullptr;

  void OnStart() override { Spawn(); }
  void Spawn();
  /// Design-time tools: place again, and remove what was placed.
  void EditorSpawn() { Spawn(); }
  void EditorDestroy();
};
