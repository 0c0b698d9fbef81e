// Settings of the advertisements after a round, the rate-us prompt and the menu's booster
// offer; read from data/GameSettingsDatabase.json.
#pragma once

#include <memory>

#include "data/DataReader.h"

class GameSettingsDatabase {
 public:
  /// Rounds started before interstitials after a round are offered (against "LevelStarts").
  int StartAdsFromLevelStarts = 0;
  /// Player level from which the rate-us prompt may appear.
  int PlayerLevelForRateUs = 0;
  /// Price of the menu's random booster [gems].
  int RandomBonusPrice = 0;

  static std::unique_ptr<GameSettingsDatabase> Load(const bt::Assets& assets, DataFaults& faults);
};
