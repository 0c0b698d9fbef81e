// Timings of the tournament panel's animation, the progress marker and fill by win count, the
// gems for 5, 4 and 3 wins, and the hours at which every series is reset; read from
// data/TournamentUIValuesDatabase.json.
#pragma once

#include <memory>
#include <vector>

#include "data/DataReader.h"

class TournamentUIValuesDatabase {
 public:
  float DelayBeforeStartFilling = 0.0f;  // [s]
  float ProgressTimeToFill = 0.0f;       // [s]
  float CrossTimeToFill = 0.0f;          // [s]
  float CrossDelayToFill = 0.0f;         // [s]
  float CrossStartScale = 1.0f;          // shrinks to 1
  float DelayBeforeRewardFill = 0.0f;    // [s]
  float RewardTimeToFill = 0.0f;         // [s]
  float DelayBeforeShowButtons = 0.0f;   // [s]
  float TimeToShowButtons = 0.0f;        // [s]
  /// Marker position by win count 0 ... 4, as a fraction of the bar's width (5 values).
  std::vector<float> ValuesForPlateMove;
  /// Bar fill by win count 0 ... 5 (6 values).
  std::vector<float> ValuesForProgress;
  /// Gems: [0] for 5 wins, [1] for 4 wins, [2] for 3 wins.
  std::vector<int> RewardsForPlaces;
  /// Hours of the day, ascending, at which every series is reset.
  std::vector<int> UpdateTournamentTimes;

  static std::unique_ptr<TournamentUIValuesDatabase> Load(const bt::Assets& assets, DataFaults& faults);
};
