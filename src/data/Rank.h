// One step of the rank ladder.
#pragma once

#include <string>

#include "data/RankRewardType.h"

struct Rank {
  std::string Name;
  int XpToNext = 0;
  ::RankRewardType RankRewardType = ::RankRewardType::gold;
  int Number = 0;
  std::string RewardIcon;
  std::string RankIcon;
};
