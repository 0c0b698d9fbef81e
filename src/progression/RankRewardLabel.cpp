/*
 * Picks the icon and text for a rank's reward by its type; only a gold reward shows an amount,
 * built by PlusLabel, so 50 reads "+50".
 */
#include "progression/RankRewardLabel.h"

#include "data/Rank.h"
#include "data/StoreItemsDatabase.h"
#include "ui/Localization.h"

std::string PlusLabel(int amount) {
  std::string text = std::to_string(amount);
  text.insert(text.begin(), '+');
  return text;
}

RankRewardLabel RankRewardLabel::For(const Rank& rank, const StoreItemsDatabase* shop) {
  switch (rank.RankRewardType) {
    case RankRewardType::gold: return {rank.RewardIcon, PlusLabel(rank.Number)};
    case RankRewardType::skin: {
      const StoreUFO* last = shop ? shop->LastOpenedUfo() : nullptr;
      // Without a shop, or with no skin opened yet, the rank's own icon stands in.
      return {last ? last->StoreIcon : rank.RewardIcon, Localization::Get("NEW SKIN")};
    }
    case RankRewardType::map: return {rank.RewardIcon, Localization::Get("NEW MAP")};
    case RankRewardType::bonus: return {rank.RewardIcon, Localization::Get("BOOSTERS AVAILABLE")};
    case RankRewardType::gamemode: return {rank.RewardIcon, Localization::Get("TOURNAMENT UNLOCK")};
  }
  // Reached only by a type outside the cases above; the icon is still the rank's, with no text.
  return {rank.RewardIcon, ""};
}
