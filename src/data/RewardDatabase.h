// The chest room's rewards (a best, a good and a normal reward per visit, rolled by grade
// weights) and the gems paid for missions; read from data/RewardDatabase.json.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataReader.h"

namespace bt {
class Random;
}

enum class RewardType : int32_t { star = 0, skin = 1 };
enum class RewardGrade : int32_t { normal = 0, good = 1, best = 2 };

struct RewardData {
  ::RewardType RewardType = ::RewardType::star;
  ::RewardGrade RewardGrade = ::RewardGrade::normal;
  /// Gems of a `star` reward.
  int Count = 0;
  /// Icon shown when the chest opens (a path below assets/ without ".png").
  std::string RewardIcon;
};

class RewardDatabase {
 public:
  /// [0]: a skin, used while the chest group has a locked skin; [1]: the best reward otherwise.
  std::vector<RewardData> Rewards_Best;
  int ChanceFor_Best = 0;
  std::vector<RewardData> Rewards_Good;
  int ChanceFor_Good = 0;
  std::vector<RewardData> Rewards_Normal;
  int ChanceFor_Normal = 0;
  /// The rewards still in this visit's room, best first.
  std::vector<RewardData> SettedRewards;
  /// Gems per collected mission.
  int MissionReward = 0;
  /// Gems for the all-missions reward.
  int AllMissionsReward = 0;
  /// Not read by the game.
  std::vector<int> RewardsForTournament;

  /// Draws the visit's rewards [best, good, normal]; `chestSkinLocked`: the skin catalogue's
  /// chest group still has a locked skin.
  void SetRewardsList(bool chestSkinLocked, bt::Random& random);
  /// Rolls one chest by grade weight and removes the reward from the room; `firstChest` (the
  /// very first chest ever) takes the first entry of weight above 0, the roll drawn all the
  /// same. Nothing when the room is empty or every weight is 0.
  const RewardData* GetReward(bt::Random& random, bool firstChest);
  /// Whether GetReward would return a reward: the room holds one of weight above 0.
  bool CanDraw() const;

  static std::unique_ptr<RewardDatabase> Load(const bt::Assets& assets, DataFaults& faults);

 private:
  int Weight(::RewardGrade grade) const;
  RewardData _rolled;
};
