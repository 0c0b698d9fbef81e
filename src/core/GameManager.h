// The long-lived progression manager: holds the data assets every subsystem reads, the
// player's level and the flags of the round just played.
// (So far only the fields the round controller and the player state read; the level rules,
// rewards and scene reload come with the progression manager.)
#pragma once

#include <memory>

#include "data/BonusDatabase.h"
#include "data/GameSettingsDatabase.h"
#include "data/RanksDatabase.h"
#include "data/StoreItemsDatabase.h"
#include "data/UFO_Database.h"
#include "platform/core/Behaviour.h"

class GameManager : public bt::Behaviour {
 public:
  static GameManager* Instance() { return s_instance; }

  std::unique_ptr<::StoreItemsDatabase> StoreItemsDatabase;
  std::unique_ptr<::BonusDatabase> BonusDatabase;
  std::unique_ptr<GameSettingsDatabase> GameSettings;
  std::unique_ptr<::RanksDatabase> RanksDatabase;
  std::unique_ptr<::UFO_Database> UFO_Database;

  int PlayerLevel = 0;
  /// Gems earned in the round just played, not yet credited.
  int CollectedGems = 0;
  /// XP earned in the round just played, not yet credited.
  int PlayerAddingXP = 0;
  bool IsTournament = false;
  bool IsWin = false;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline GameManager* s_instance = nullptr;
};
