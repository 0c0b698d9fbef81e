// The icon and label the round-end screen shows for a rank's reward.
#pragma once

#include <string>

struct Rank;
class StoreItemsDatabase;

/// "+N": a plus sign followed by the decimal amount, as every gain is labelled.
std::string PlusLabel(int amount);

struct RankRewardLabel {
  std::string icon;
  std::string label;

  /// gold: "+N" with the rank's icon; skin: "NEW SKIN" with the last opened skin's shop icon;
  /// map, bonus, gamemode: their translated label with the rank's icon; anything else: empty.
  static RankRewardLabel For(const Rank& rank, const StoreItemsDatabase* shop);
};
