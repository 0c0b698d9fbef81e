// What a round pays by finishing place (index 0 = first place): XP and gems. The game reads the
// hard table, the resource data/EndGameReward_Hard.json.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DataReader.h"

class EndGameRewardsDatabase {
 public:
  /// The resource the progression manager always plays with.
  static constexpr const char* kHardResource = "EndGameReward_Hard";

  std::vector<int> XPForEndGame;
  std::vector<int> GemsForEndGame;

  /// Loads the hard table.
  static std::unique_ptr<EndGameRewardsDatabase> Load(const bt::Assets& assets, DataFaults& faults) {
    return LoadResource(assets, kHardResource, faults);
  }
  static std::unique_ptr<EndGameRewardsDatabase> LoadResource(const bt::Assets& assets, const std::string& name,
                                                              DataFaults& faults);
};
