/*
 * Loads the rank ladder and prepares what is shown of it: names, reward icons and reward labels.
 * The position in Ranks is the player level, and the names follow from that position as groups of
 * five tiers. Load fills the ranks and the shared icons; SetValues and TranslateRanks then
 * overwrite fields of those ranks, so they need a filled ladder.
 */
#include "data/RanksDatabase.h"

#include "data/DataAsset.h"
#include "data/LocalizedTexts.h"

// Looks strictly above the player's level: with skin ranks at 3 and 7, level 3 yields rank 7. The
// result is null when no skin rank is left, and otherwise points into Ranks, so it holds only
// while that vector is unchanged.
const Rank* RanksDatabase::RankForUnlockUFO(int playerLevel) const {
  for (size_t i = 0; i < Ranks.size(); ++i)
    if (static_cast<int>(i) > playerLevel && Ranks[i].RankRewardType == RankRewardType::skin) return &Ranks[i];
  return nullptr;
}

// The result 0 stands both for a match at rank 0 and for no match at all.
int RanksDatabase::FirstOfKind(::RankRewardType kind) const {
  for (size_t i = 0; i < Ranks.size(); ++i)
    if (Ranks[i].RankRewardType == kind) return static_cast<int>(i);
  return 0;
}

// Rank 7 is 5 * 1 + 2, so it gets group 1 and tier 2. Both loops also stop at the end of Ranks,
// which lets a shorter ladder be named without reading past it. The tier is appended as it stands,
// with no separator added.
void RanksDatabase::NameRanks(const std::function<std::string(const std::string&)>& groupName) {
  for (size_t g = 0; g < kGroupNames.size() && 5 * g < Ranks.size(); ++g) {
    std::string group = groupName(kGroupNames[g]);
    for (size_t t = 0; t < kTierNames.size() && 5 * g + t < Ranks.size(); ++t)
      Ranks[5 * g + t].Name = group + kTierNames[t];
  }
}

void RanksDatabase::TranslateRanks() {
  // Before any language table is read there is nothing to translate into: English stands.
  if (LocalizedTexts::CurrentDictionary.empty()) {
    SetBaseText();
    return;
  }
  // Only the group name is translated; the tier part is the same in all languages.
  NameRanks([](const std::string& group) { return LocalizedTexts::Get(group); });
}

// Replaces the icon each rank brought from the asset with the shared icon of its reward kind.
void RanksDatabase::SetValues() {
  for (Rank& rank : Ranks) {
    switch (rank.RankRewardType) {
      case RankRewardType::gold: rank.RewardIcon = GemReward; break;
      case RankRewardType::skin: rank.RewardIcon = SkinReward; break;
      case RankRewardType::map: rank.RewardIcon = MapReward; break;
      case RankRewardType::bonus: rank.RewardIcon = BoosterReward; break;
      case RankRewardType::gamemode: rank.RewardIcon = GameModeReward; break;
    }
  }
}

// Gold shows its amount, so Number 50 becomes "+50"; the other kinds return fixed English texts
// and ignore Number.
std::string RanksDatabase::RewardLabel(const Rank& rank) {
  switch (rank.RankRewardType) {
    case RankRewardType::gold: {
      std::string label = std::to_string(rank.Number);
      label.insert(label.begin(), '+');
      return label;
    }
    case RankRewardType::skin: return "NEW SKIN";
    case RankRewardType::map: return "NEW MAP";
    case RankRewardType::bonus: return "BOOSTERS AVAILABLE";
    case RankRewardType::gamemode: return "TOURNAMENT UNLOCK";
  }
  return "";
}

std::unique_ptr<RanksDatabase> RanksDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<RanksDatabase>(assets, "RanksDatabase", faults, [&](const DataReader& r, RanksDatabase& db) {
    // The order must match the values of RankRewardType, because the index found in this list is
    // cast straight to the enum.
    const std::vector<std::string> kinds = {"gold", "skin", "map", "bonus", "gamemode"};
    std::vector<DataReader> entries = r.Array("Ranks");
    // Has comes first because indexing a const JSON object with an absent key is undefined. The
    // count is tested only for a real array.
    if (r.Has("Ranks") && r.Node()["Ranks"].is_array() && entries.size() != kRankCount)
      r.Fail("the ladder has " + std::to_string(entries.size()) + " ranks, needs exactly " +
                 std::to_string(kRankCount) + " (six groups of five tiers, BRONZE V ... MASTER I)",
             "Ranks");
    for (size_t i = 0; i < entries.size(); ++i) {
      const DataReader& entry = entries[i];
      Rank rank;
      rank.Name = entry.String("Name");
      rank.XpToNext = entry.Int("XpToNext");
      rank.RankRewardType = static_cast<RankRewardType>(DataAsset::EnumIndex(entry, "RankRewardType", kinds));
      rank.Number = entry.Int("Number");
      rank.RewardIcon = DataAsset::Sprite(entry, assets, "RewardIcon");
      rank.RankIcon = DataAsset::Sprite(entry, assets, "RankIcon");
      // Rank 0's threshold is never read: the player starts in it.
      if (i > 0 && rank.XpToNext <= 0) entry.Fail("must be above 0", "XpToNext");
      if (rank.Number < 0) entry.Fail("must not be negative", "Number");
      // A faulty rank is added as well, so the positions in Ranks stay equal to those in the
      // asset.
      db.Ranks.push_back(std::move(rank));
    }
    db.GemReward = DataAsset::Sprite(r, assets, "GemReward");
    db.MapReward = DataAsset::Sprite(r, assets, "MapReward");
    db.SkinReward = DataAsset::Sprite(r, assets, "SkinReward");
    db.BoosterReward = DataAsset::Sprite(r, assets, "BoosterReward");
    db.GameModeReward = DataAsset::Sprite(r, assets, "GameModeReward");
  });
}
