// A placement point of a chunk: what kind of variant it receives and with what chance.
#pragma once

#include "data/EnvironmentType.h"
#include "platform/core/Behaviour.h"

class EnvironmentGenerator_Child : public bt::Behaviour {
 public:
  EnvironmentGenerator_Child() = default;
  EnvironmentGenerator_Child(EnvironmentType type, float chance) : environmentType(type), SpawnChance(chance) {}

  EnvironmentType environmentType = EnvironmentType::House;
  /// A percentage: 100 always places a variant, 0 still once in 100.
  float SpawnChance = 100.0f;
};
