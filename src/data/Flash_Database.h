// Tuning of the flash an item shows when its abduction begins; read from
// data/Flash_Database.json.
#pragma once

#include <memory>

#include "data/DataReader.h"

class Flash_Database {
 public:
  /// Seconds of the rise [s, limit: > 0].
  float FlashTime = 0.3f;
  /// Emission the flash rises to ("_EmissionCoef").
  float FlashStrength = 1.5f;

  static std::unique_ptr<Flash_Database> Load(const bt::Assets& assets, DataFaults& faults);
};
