// The rank ladder, lowest rank first; the list index is the player's level.
// (Only the queries the player state needs so far; the ladder's loading and naming come with
// the progression manager.)
#pragma once

#include <vector>

#include "data/Rank.h"

class RanksDatabase {
 public:
  std::vector<Rank> Ranks;

  /// The index of the first rank whose reward is `bonus`; 0 when the ladder has none.
  int RankForUnlockBoostButton() const {
    for (size_t i = 0; i < Ranks.size(); ++i)
      if (Ranks[i].RankRewardType == RankRewardType::bonus) return static_cast<int>(i);
    return 0;
  }
};
