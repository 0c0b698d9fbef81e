// The rank ladder, lowest rank first (the list index is the player's level): 30 ranks in six
// groups of five tiers, BRONZE V ... MASTER I, each with the XP to reach it and the reward it
// grants; the queries other screens ask of it and the naming of the ranks. Read from
// data/RanksDatabase.json.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/Rank.h"

class RanksDatabase {
 public:
  /// Ranks of a ladder: six groups of five tiers.
  static constexpr size_t kRankCount = 30;
  static constexpr std::array<const char*, 6> kGroupNames = {"BRONZE", "SILVER", "GOLD", "PLATINUM", "DIAMOND",
                                                             "MASTER"};
  static constexpr std::array<const char*, 5> kTierNames = {" V", " IV", " III", " II", " I"};

  std::vector<Rank> Ranks;
  std::string GemReward;
  std::string MapReward;
  std::string SkinReward;
  std::string BoosterReward;
  std::string GameModeReward;

  /// The first rank above the player's level (GameManager.PlayerLevel) granting a skin.
  const Rank* RankForUnlockUFO(int playerLevel) const;
  /// The index of the first rank whose reward is `gamemode`; 0 when the ladder has none.
  int RankForUnlockTournament() const { return FirstOfKind(RankRewardType::gamemode); }
  /// The index of the first rank whose reward is `bonus`; 0 when the ladder has none.
  int RankForUnlockBoostButton() const { return FirstOfKind(RankRewardType::bonus); }

  /// Gives every rank its English name.
  void SetBaseText() { NameRanks([](const std::string& group) { return group; }); }
  /// Gives every rank its name in the current language (the group name translated, the tier
  /// suffix kept).
  void TranslateRanks();
  /// Names the ranks with `translate` applied to each English group name.
  void TranslateRanks(const std::function<std::string(const std::string&)>& translate) { NameRanks(translate); }
  /// Authoring: every rank's RewardIcon becomes the icon of its kind.
  void SetValues();

  /// The round-end label of a rank's reward: "+N" for gems (not translated), otherwise the
  /// English key of the label ("NEW SKIN", ...); empty for an unknown kind.
  static std::string RewardLabel(const Rank& rank);

  static std::unique_ptr<RanksDatabase> Load(const bt::Assets& assets, DataFaults& faults);

 private:
  int FirstOfKind(::RankRewardType kind) const;
  void NameRanks(const std::function<std::string(const std::string&)>& groupName);
};
