// The town's data assets for runs without the progression manager (benchmarks, tools, tests):
// loaded once onto a persistent entity and kept across reloads of the game scene, since the
// trimmed chunk lists must last for the whole run. When the progression manager exists, its
// roster's assets are the ones used.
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
  /// The progression manager's asset, else this scene's town data's, else nullptr.
  static ChunksDatabase* ChunksData(bt::Scene& scene);
  static const EnvironmentDatabase* Environment(bt::Scene& scene);
  /// Loads both assets onto a new persistent entity; nullptr with faults on a data fault.
  static TownData* Load(bt::Engine& engine, DataFaults& faults);
};
