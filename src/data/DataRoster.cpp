/*
 * Fills the roster and checks that the loaded assets agree with one another. LoadAll reads the
 * assets that are still missing, then CheckTogether and CheckTextKeys compare what is held.
 * Loaders and checks append to the same DataFaults list, and LoadAll tells success by whether that
 * list has grown. The checks come after the loads because they read the loaded fields, and they
 * test the pointers first because an asset that failed stays null.
 */
#include "data/DataRoster.h"

#include <set>
#include <string>

#include "data/BotAIGraph.h"
#include "data/DeviceServiceTexts.h"
#include "data/LocalizedTexts.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/assets/Assets.h"

namespace {

// An asset that is already held is kept, so calling LoadAll again reads just those that are still
// null.
template <class T>
void Load(std::unique_ptr<T>& into, const bt::Assets& assets, DataFaults& faults) {
  if (!into) into = T::Load(assets, faults);
}

}  // namespace

// A rank that says "NEW MAP" must bring one, and every map set after the first comes with
// its rank, so the next round is played on it.
void DataRoster::CheckMapRanks(DataFaults& faults) const {
  // Both databases are dereferenced here without a test; CheckTogether calls this only when both
  // are held.
  const std::string ranks = DataReader::FileOf("RanksDatabase");
  const std::string chunks = DataReader::FileOf("ChunksDatabase");
  // Sets at level 0 or below are left out, so they ask for no map rank, and two sets at one level
  // count once.
  std::set<int> setLevels;
  for (const ChunksSet& set : ChunksDatabase->PlayerLevels)
    if (set.Level > 0) setLevels.insert(set.Level);
  // The index in Ranks is the level itself. With sets at levels 0, 3 and 8, ranks 3 and 8 must
  // grant a map and a map reward on rank 5 is a fault, as is a gold reward on rank 3.
  for (size_t level = 0; level < RanksDatabase->Ranks.size(); ++level) {
    bool mapRank = RanksDatabase->Ranks[level].RankRewardType == RankRewardType::map;
    bool newSet = setLevels.count(static_cast<int>(level)) > 0;
    if (mapRank && !newSet)
      faults.Add(ranks + ": Ranks[" + std::to_string(level) + "]: grants a map, but no map set of " + chunks +
                 " opens at level " + std::to_string(level));
    if (newSet && !mapRank)
      faults.Add(ranks + ": Ranks[" + std::to_string(level) + "]: a map set of " + chunks + " opens at level " +
                 std::to_string(level) + ", but this rank does not grant a map");
  }
}

void DataRoster::CheckTextKeys(const bt::Assets& assets, DataFaults& faults) const {
  const std::optional<std::string> table = assets.ReadText(LocalizedTexts::kResource);
  if (!table) return;
  // The keys come from the table's raw text, not from CurrentDictionary, so the check does not
  // depend on a language having been read.
  const std::set<std::string> keys = LocalizedTexts::KeysOf(*table);
  const std::string prefix = std::string(LocalizedTexts::kResource) + ": no row for the key \"";
  // A key missing for two users gives two lines, each naming the place that shows it.
  auto check = [&](const std::string& key, const std::string& user) {
    if (!keys.count(key)) faults.Add(prefix + key + "\", which " + user + " shows");
  };
  // Without this database its texts go unchecked, while the widget keys below are still compared.
  if (Notifications_Database) {
    const std::string file = DataReader::FileOf("Notifications_Database");
    const auto& once = Notifications_Database->notRepeatableNotifications;
    for (size_t i = 0; i < once.size(); ++i)
      for (const std::string& key : once[i].texts)
        check(key, file + ": notRepeatableNotifications[" + std::to_string(i) + "].texts");
    const auto& repeating = Notifications_Database->repeatableNotifications;
    for (size_t i = 0; i < repeating.size(); ++i)
      for (const std::string& key : repeating[i].texts)
        check(key, file + ": repeatableNotifications[" + std::to_string(i) + "].texts");
  }
  for (const char* key : DeviceServiceTexts::kAll) check(key, "a widget of the share, rating or debug panel");
}

bool DataRoster::LoadAll(const bt::Assets& assets, DataFaults& faults) {
  // The list may already hold faults from the caller, so success is measured against this count
  // and not against an empty list.
  size_t before = faults.Lines().size();
  Load(Bots_Database, assets, faults);
  Load(BotBrain_Database, assets, faults);
  // The graph loader reports into plain strings instead of DataFaults, so it cannot go through the
  // Load helper; its lines are moved over here.
  if (!BotAI) {
    std::vector<std::string> graphFaults;
    BotAI = BotAIGraph::Load(assets, graphFaults);
    for (std::string& line : graphFaults) faults.Add(std::move(line));
  }
  Load(EnvironmentDatabase, assets, faults);
  Load(RewardDatabase, assets, faults);
  Load(EndGameRewardsDatabase, assets, faults);
  Load(StoreItemsDatabase, assets, faults);
  Load(UFO_Database, assets, faults);
  Load(BonusDatabase, assets, faults);
  Load(ChunksDatabase, assets, faults);
  Load(GameSettings, assets, faults);
  Load(RanksDatabase, assets, faults);
  Load(TournamentUIValuesDatabase, assets, faults);
  Load(Flash_Database, assets, faults);
  Load(Sounds_Database, assets, faults);
  Load(Notifications_Database, assets, faults);
  // Both checks run even after a failed load, so one call reports as many faults as it can.
  CheckTogether(faults);
  CheckTextKeys(assets, faults);
  return faults.Lines().size() == before;
}

void DataRoster::CheckTogether(DataFaults& faults) const {
  if (RanksDatabase && ChunksDatabase) CheckMapRanks(faults);
  // Equality passes: a bonus may use the last level the size tables cover, but not one beyond it.
  if (BonusDatabase && BonusDatabase->SizeBonusCoef > UFO_Database::kBoosterLevels)
    faults.Add(DataReader::FileOf("BonusDatabase") + ": SizeBonusCoef: adds " +
               std::to_string(BonusDatabase->SizeBonusCoef) + " size levels, but the saucer's size tables cover " +
               std::to_string(UFO_Database::kBoosterLevels) + " above the largest grown size");
  if (RanksDatabase && StoreItemsDatabase) {
    // Every skin rank opens one more rank skin; a rank with none left would grant nothing.
    int skinRanks = 0;
    for (const Rank& rank : RanksDatabase->Ranks) skinRanks += rank.RankRewardType == RankRewardType::skin ? 1 : 0;
    // Only the skins in inLevel groups count. Seven skin ranks against two such groups of 4 and 2
    // skins compare 7 with 6 and give a fault; spare skins are accepted.
    size_t rankSkins = 0;
    for (const AllUFO& group : StoreItemsDatabase->AllUfos)
      if (group.OpenType == StoreUFOOpenType::inLevel) rankSkins += group.StoreUfos.size();
    if (static_cast<size_t>(skinRanks) > rankSkins)
      faults.Add(DataReader::FileOf("RanksDatabase") + ": Ranks: " + std::to_string(skinRanks) +
                 " ranks grant a skin, but " + DataReader::FileOf("StoreItemsDatabase") + " holds " +
                 std::to_string(rankSkins) + " rank skins");
  }
}
