// The variants a chunk's placement points draw from: houses, trees and farm houses, each a
// list of entity templates. Read from assets/data/EnvironmentDatabase.json, which names them;
// the town binds each name to the template of its catalogue (TownTemplates::Resolve).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/EnvironmentType.h"
#include "platform/core/Scene.h"

struct LevelEnvironment {
  /// Designer's label.
  std::string Name;
  EnvironmentType Type = EnvironmentType::House;
  /// The variants of that type; at least one. Only named until the town resolves them.
  std::vector<bt::Template> Templates;
};

class EnvironmentDatabase {
 public:
  std::vector<LevelEnvironment> environment;

  /// The first entry of that type, or nullptr.
  const LevelEnvironment* GetEnvironment(EnvironmentType type) const;

  static std::unique_ptr<EnvironmentDatabase> Load(const bt::Assets& assets, DataFaults& faults);
};
