// Bot tuning by difficulty (easy, medium, hard) and the weights by which a bot's difficulty is
// drawn; read from data/Bots_Database.json.
#pragma once

#include <memory>
#include <vector>

#include "data/DataReader.h"

/// Weights for drawing a bot's difficulty.
struct SpawnChance {
  int easy = 0;
  int medium = 0;
  int hard = 0;
};

class Bots_Database {
 public:
  /// Entries per difficulty table: easy, medium, hard.
  static constexpr size_t kDifficulties = 3;
  /// Tournament progress values at which a round can be played: 0 ... 4 wins.
  static constexpr size_t kTournamentRounds = 5;

  std::vector<float> SpeedChangeCoeff;       // factor on UFO_Database.Speed
  std::vector<float> FoodDetectRadiuses;     // [world units, before scaling by size]
  std::vector<float> PlayerDetectRadiuses;   // [world units, before scaling]
  std::vector<float> RetreatRadiuses;        // [world units, before scaling]
  std::vector<float> PowerUpDetectRadiuses;  // [world units, before scaling]
  std::vector<float> RetreatDistances;       // [world units, before scaling]
  std::vector<float> HuntTime;               // [s]
  /// Indexed by the preference "Difficulty".
  std::vector<SpawnChance> spawnChances;
  /// Indexed by the tournament progress.
  std::vector<SpawnChance> SpawnChancesForTournament;

  static std::unique_ptr<Bots_Database> Load(const bt::Assets& assets, DataFaults& faults);
};
