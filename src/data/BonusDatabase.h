// Booster tuning (speed, size, laser destroyer, protection after a revive, spawn delays) and
// the booster pick-up templates; read from data/BonusDatabase.json. Templates are named in the
// data; the booster code binds each name to the function that builds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/BonusType.h"
#include "data/DataReader.h"
#include "platform/core/Scene.h"

/// A booster pick-up template with the kind its `Bonus` carries, so the kind can be asked
/// without building the entity.
struct BonusTemplate {
  ::BonusType BonusType = ::BonusType::speed;
  bt::Template Template;
};

class BonusDatabase {
 public:
  float SpeedBonusTime = 0.0f;    // [s], also added by a repeat pick-up
  float SpeedBonusCoef = 1.0f;    // factor on the move speed
  float SpeedBonusAddFOV = 0.0f;  // [degrees]
  std::string SpeedBonusIcon;
  float SizeBonusTime = 0.0f;     // [s], also added by a repeat pick-up
  int SizeBonusCoef = 0;          // mass steps added
  std::string SizeBonusIcon;
  float DBTime = 0.0f;                // [s] the laser stays armed
  float DBShootDelay = 0.0f;          // [s] between two shots
  float DBLaserTime = 0.0f;           // [s] a beam lives
  float DBBuidingDestroyTime = 0.0f;  // [s] a hit building sinks
  bt::Template DBBuildingParticles;
  bt::Template DBHumanTemplate;
  bt::Template DBLaser;
  std::string DBIcon;
  float DelayForFirstSpawn = 0.0f;  // [s] after the round start
  float DelayForSpawn = 0.0f;       // [s]
  float GMTime = 0.0f;              // [s] of protection
  float GMSpeedCoef = 1.0f;         // factor on the move speed
  /// Optional: an empty name means no effect.
  bt::Template GMUFOParticles;
  std::vector<BonusTemplate> AllBonuses;

  static std::unique_ptr<BonusDatabase> Load(const bt::Assets& assets, DataFaults& faults);
};
