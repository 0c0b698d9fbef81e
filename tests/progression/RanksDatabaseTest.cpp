/*
 * Checks how a ladder of ranks gets its names, its unlock levels and its reward labels and icons.
 * Ladder builds the database in memory and gives chosen levels a reward kind; the tests then call
 * SetBaseText, TranslateRanks or SetValues to fill the ranks, or ask the unlock queries directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/RanksDatabase.h"
#include "ui/Localization.h"

namespace {

// Levels are zero-based indices into Ranks and must stay below kRankCount, as the access is
// unchecked. Levels left out keep the default kind.
RanksDatabase Ladder(const std::vector<std::pair<int, RankRewardType>>& kinds) {
  RanksDatabase db;
  db.Ranks.resize(RanksDatabase::kRankCount);
  for (auto [level, kind] : kinds) db.Ranks[static_cast<size_t>(level)].RankRewardType = kind;
  return db;
}

TEST(RanksDatabaseTest, RanksAreNamedByGroupAndTier) {
  RanksDatabase db = Ladder({});
  db.SetBaseText();
  // Each group has five tiers, counted down from V to I. Level 12 gives 12 / 5 = 2, the third
  // group, and 12 % 5 = 2, the third tier: GOLD III.
  const std::pair<int, const char*> names[] = {{0, "BRONZE V"},     {1, "BRONZE IV"},   {4, "BRONZE I"},
                                               {5, "SILVER V"},     {12, "GOLD III"},   {18, "PLATINUM II"},
                                               {20, "DIAMOND V"},   {29, "MASTER I"}};
  for (auto [level, name] : names) EXPECT_EQ(db.Ranks[static_cast<size_t>(level)].Name, name) << level;
}

TEST(RanksDatabaseTest, TranslationReplacesTheGroupAndKeepsTheTier) {
  // The dictionary is shared by the whole program, so it is saved here and put back at the end, or
  // later tests would see these translations.
  auto saved = Localization::CurrentDictionary;
  Localization::CurrentDictionary = {{"BRONZE", "BRONZE"}, {"SILVER", "SILBER"},   {"GOLD", "GOLD"},
                                     {"PLATINUM", "PLATIN"}, {"DIAMOND", "DIAMANT"}, {"MASTER", "MEISTER"}};
  RanksDatabase db = Ladder({});
  db.TranslateRanks();
  EXPECT_EQ(db.Ranks[6].Name, "SILBER IV");
  EXPECT_EQ(db.Ranks[29].Name, "MEISTER I");
  db.SetBaseText();
  EXPECT_EQ(db.Ranks[6].Name, "SILVER IV") << "English again when the manager goes";
  Localization::CurrentDictionary = saved;
}

TEST(RanksDatabaseTest, UnlockQueriesFindTheFirstRankOfTheirKind) {
  RanksDatabase with = Ladder({{2, RankRewardType::bonus}, {4, RankRewardType::skin}, {5, RankRewardType::gamemode},
                               {14, RankRewardType::skin}, {20, RankRewardType::gamemode}});
  EXPECT_EQ(with.RankForUnlockBoostButton(), 2);
  EXPECT_EQ(with.RankForUnlockTournament(), 5);
  // The search starts above the given level: 3 finds the skin at 4, but 4 goes on to 14. From 14
  // on none is left, and the null result is written as -1.
  const std::pair<int, int> nextSkin[] = {{0, 4}, {3, 4}, {4, 14}, {13, 14}, {14, -1}, {29, -1}};
  for (auto [level, rank] : nextSkin) {
    const Rank* found = with.RankForUnlockUFO(level);
    EXPECT_EQ(found ? static_cast<int>(found - with.Ranks.data()) : -1, rank) << "level " << level;
  }

  RanksDatabase without = Ladder({});
  // These two queries answer 0 when no rank has the reward, while the skin query returns null.
  EXPECT_EQ(without.RankForUnlockBoostButton(), 0);
  EXPECT_EQ(without.RankForUnlockTournament(), 0);
  EXPECT_EQ(without.RankForUnlockUFO(0), nullptr);
}

TEST(RanksDatabaseTest, RewardLabelsAndIconsFollowTheKind) {
  RanksDatabase db = Ladder({{1, RankRewardType::skin}, {2, RankRewardType::map}, {3, RankRewardType::bonus},
                             {4, RankRewardType::gamemode}});
  const std::string icons[] = {"icons/gem", "icons/skin", "icons/map", "icons/boost", "icons/cup"};
  db.GemReward = icons[0];
  db.SkinReward = icons[1];
  db.MapReward = icons[2];
  db.BoosterReward = icons[3];
  db.GameModeReward = icons[4];
  // The icon of each rank is chosen by its kind from the five fields above, so they have to be set
  // before this call.
  db.SetValues();
  const char* labels[] = {"+0", "NEW SKIN", "NEW MAP", "BOOSTERS AVAILABLE", "TOURNAMENT UNLOCK"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(RanksDatabase::RewardLabel(db.Ranks[i]), labels[i]);
    EXPECT_EQ(db.Ranks[i].RewardIcon, icons[i]);
  }
}

}  // namespace
