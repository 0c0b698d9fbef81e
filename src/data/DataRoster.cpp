#include "data/DataRoster.h"

#include "platform/assets/Assets.h"

namespace {

template <class T>
void Load(std::unique_ptr<T>& into, const bt::Assets& assets, DataFaults& faults) {
  into = T::Load(assets, faults);
}

}  // namespace

bool DataRoster::LoadAll(const bt::Assets& assets, DataFaults& faults) {
  size_t before = faults.Lines().size();
  Load(Bots_Database, assets, faults);
  Load(RewardDatabase, assets, faults);
  Load(EndGameRewardsDatabase, assets, faults);
  Load(StoreItemsDatabase, assets, faults);
  Load(UFO_Database, assets, faults);
  Load(BonusDatabase, assets, faults);
  Load(GameSettings, assets, faults);
  Load(RanksDatabase, assets, faults);
  Load(TournamentUIValuesDatabase, assets, faults);
  Load(Flash_Database, assets, faults);
  CheckTogether(faults);
  return faults.Lines().size() == before;
}

void DataRoster::CheckTogether(DataFaults& faults) const {
  if (BonusDatabase && BonusDatabase->SizeBonusCoef > UFO_Database::kBoosterLevels)
    faults.Add(DataReader::FileOf("BonusDatabase") + ": SizeBonusCoef: adds " +
               std::to_string(BonusDatabase->SizeBonusCoef) + " size levels, but the saucer's size tables cover " +
               std::to_string(UFO_Database::kBoosterLevels) + " above the largest grown size");
  if (RanksDatabase && StoreItemsDatabase) {
    // Every skin rank opens one more rank skin; a rank with none left would grant nothing.
    int skinRanks = 0;
    for (const Rank& rank : RanksDatabase->Ranks) skinRanks += rank.RankRewardType == RankRewardType::skin ? 1 : 0;
    size_t rankSkins = 0;
    for (const AllUFO& group : StoreItemsDatabase->AllUfos)
      if (group.OpenType == StoreUFOOpenType::inLevel) rankSkins += group.StoreUfos.size();
    if (static_cast<size_t>(skinRanks) > rankSkins)
      faults.Add(DataReader::FileOf("RanksDatabase") + ": Ranks: " + std::to_string(skinRanks) +
                 " ranks grant a skin, but " + DataReader::FileOf("StoreItemsDatabase") + " holds " +
                 std::to_string(rankSkins) + " rank skins");
  }
}
