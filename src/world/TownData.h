// The town's data assets, loaded once and kept across reloads of the game scene (the trimmed
// chunk lists must last for the whole run). Lives on a persistent entity; the progression
// manager's roster takes these over once it holds them.
#pragma once

#include <memory>

#include "data/ChunksDatabase.h"
#include "data/EnvironmentDatabase.h"
#include "platform/core/Behaviour.h"

namespace bt {
class Engine;
}

class TownData : public bt::Behaviour {
 public:
  std::unique_ptr<ChunksDatabase> Chunks;
  std::unique_ptr<EnvironmentDatabase> EnvironmentData;

  /// The town data of this scene (on its persistent entity), or nullptr.
  static TownData* Find(bt::Scene& scene);
  static ChunksDatabase* ChunksData(bt::Scene& scene);
  static const EnvironmentDatabase* Environment(bt::Scene& scene);
  /// Loads both assets onto a new persistent entity; nullptr with faults on a data fault.
  static TownData* Load(bt::Engine& engine, DataFaults& faults);
};
