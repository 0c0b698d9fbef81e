// Every data asset the game reads, loaded together from the assets folder. The progression
// manager holds them (it is a DataRoster); `beamtown --check-data` loads the same roster and
// reports its faults. A new data asset X joins with one field and one line in LoadAll.
#pragma once

#include <memory>

#include "data/BonusDatabase.h"
#include "data/BotBrain_Database.h"
#include "data/Bots_Database.h"
#include "data/ChunksDatabase.h"
#include "data/DataReader.h"
#include "data/EndGameRewardsDatabase.h"
#include "data/EnvironmentDatabase.h"
#include "data/Flash_Database.h"
#include "data/GameSettingsDatabase.h"
#include "data/Notifications_Database.h"
#include "data/RanksDatabase.h"
#include "data/RewardDatabase.h"
#include "data/Sounds_Database.h"
#include "data/StoreItemsDatabase.h"
#include "data/TournamentUIValuesDatabase.h"
#include "data/UFO_Database.h"

namespace bt {
class AnimatorGraph;
class Assets;
}  // namespace bt

class DataRoster {
 public:
  std::unique_ptr<::Bots_Database> Bots_Database;
  std::unique_ptr<::BotBrain_Database> BotBrain_Database;
  /// The bots' AI graph (anim/BotAI.json), shared by every bot's animator.
  std::shared_ptr<const bt::AnimatorGraph> BotAI;
  std::unique_ptr<::EnvironmentDatabase> EnvironmentDatabase;
  std::unique_ptr<::RewardDatabase> RewardDatabase;
  std::unique_ptr<::EndGameRewardsDatabase> EndGameRewardsDatabase;
  std::unique_ptr<::StoreItemsDatabase> StoreItemsDatabase;
  std::unique_ptr<::UFO_Database> UFO_Database;
  std::unique_ptr<::BonusDatabase> BonusDatabase;
  std::unique_ptr<::ChunksDatabase> ChunksDatabase;
  std::unique_ptr<GameSettingsDatabase> GameSettings;
  std::unique_ptr<::RanksDatabase> RanksDatabase;
  std::unique_ptr<::TournamentUIValuesDatabase> TournamentUIValuesDatabase;
  std::unique_ptr<::Flash_Database> Flash_Database;
  std::unique_ptr<::Sounds_Database> Sounds_Database;
  std::unique_ptr<::Notifications_Database> Notifications_Database;

  /// Loads every data asset the roster does not hold yet (all of them for a new roster), then
  /// checks what the assets promise one another; true when no fault was added. An asset with a
  /// fault is left null.
  bool LoadAll(const bt::Assets& assets, DataFaults& faults);

 private:
  /// Invariants that span two assets (only checked when both loaded).
  void CheckTogether(DataFaults& faults) const;
  void CheckMapRanks(DataFaults& faults) const;
  /// Every text key the notifications and the device services' widgets show is a row of the
  /// localisation table (when the table can be read; without it the texts stay English).
  void CheckTextKeys(const bt::Assets& assets, DataFaults& faults) const;
};
