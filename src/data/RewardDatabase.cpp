/*
 * Loads the chest room's reward tables, checks them and rolls chests from them. Load fills the
 * three graded lists and their weights, then tests the rules between them. SetRewardsList puts one
 * reward of each grade into SettedRewards, GetReward takes them out one by one by weight, and
 * CanDraw tells whether another roll can succeed. SetRewardsList therefore has to run before a
 * visit's first roll.
 */
#include "data/RewardDatabase.h"

#include "data/DataAsset.h"
#include "platform/core/Random.h"

namespace {

// An entry with a negative count is reported but still appended, so positions in the result match
// those in the JSON array, which later faults quote.
std::vector<RewardData> Rewards(const DataReader& r, const bt::Assets& assets, const char* key, size_t minLength) {
  std::vector<RewardData> out;
  for (const DataReader& entry : r.Array(key, minLength)) {
    RewardData data;
    // The position in the name list is cast straight to the enum, so the names must follow the
    // enum's values: star 0, skin 1. The grades below work the same way.
    data.RewardType = static_cast<RewardType>(DataAsset::EnumIndex(entry, "RewardType", {"star", "skin"}));
    data.RewardGrade =
        static_cast<RewardGrade>(DataAsset::EnumIndex(entry, "RewardGrade", {"normal", "good", "best"}));
    data.Count = entry.Int("Count");
    data.RewardIcon = DataAsset::Sprite(entry, assets, "RewardIcon");
    if (data.Count < 0) entry.Fail("must not be negative", "Count");
    out.push_back(data);
  }
  return out;
}

// Stops at the first mismatch, so a list yields at most one fault of this kind.
void AllOfGrade(const DataReader& r, const char* key, const std::vector<RewardData>& list, RewardGrade grade,
                const char* gradeName) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].RewardGrade != grade) {
      r.Fail("entry " + std::to_string(i) + " must be of grade " + gradeName, key);
      return;
    }
}

// Skins come only as the best reward, which is swapped for gems once the chest group is open.
void OnlyStars(const DataReader& r, const char* key, const std::vector<RewardData>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].RewardType != RewardType::star) {
      r.Fail("entry " + std::to_string(i) + " must be a star reward", key);
      return;
    }
}

}  // namespace

int RewardDatabase::Weight(::RewardGrade grade) const {
  switch (grade) {
    case RewardGrade::normal: return ChanceFor_Normal;
    case RewardGrade::good: return ChanceFor_Good;
    case RewardGrade::best: return ChanceFor_Best;
  }
  return 0;
}

// The old room is cleared before the size check: if a list is too short the room stays empty and
// GetReward returns nullptr, rather than offering the last visit's leftovers.
void RewardDatabase::SetRewardsList(bool chestSkinLocked, bt::Random& random) {
  SettedRewards.clear();
  if (Rewards_Best.size() < 2 || Rewards_Good.empty() || Rewards_Normal.empty()) return;
  SettedRewards.push_back(Rewards_Best[chestSkinLocked ? 0 : 1]);
  // The result is used as an index, so Range must exclude its upper bound.
  SettedRewards.push_back(Rewards_Good[static_cast<size_t>(random.Range(0, static_cast<int>(Rewards_Good.size())))]);
  SettedRewards.push_back(
      Rewards_Normal[static_cast<size_t>(random.Range(0, static_cast<int>(Rewards_Normal.size())))]);
}

bool RewardDatabase::CanDraw() const {
  for (const RewardData& data : SettedRewards)
    if (Weight(data.RewardGrade) > 0) return true;
  return false;
}

// Treats the weights as adjoining intervals. With best 10, good 30 and normal 60 the total is 100:
// x from 0 to 9 gives best, 10 to 39 good, 40 to 99 normal. A roll of 35 passes best (10) and
// stops at good (40). With good gone, the next roll runs over 70.
const RewardData* RewardDatabase::GetReward(bt::Random& random, bool firstChest) {
  int total = 0;
  for (const RewardData& data : SettedRewards) total += Weight(data.RewardGrade);
  int x = total > 0 ? random.Range(0, total) : 0;
  // The first chest ever takes the first entry that can be drawn: the best reward.
  if (firstChest) x = 0;
  // Strictly past x: an entry of weight 0 is never drawn.
  int running = 0;
  for (size_t i = 0; i < SettedRewards.size(); ++i) {
    running += Weight(SettedRewards[i].RewardGrade);
    if (running > x) {
      // Copied before the erase, which would invalidate a pointer into the list. The next
      // successful roll overwrites this member, and with it what the earlier returned pointer
      // shows.
      _rolled = SettedRewards[i];
      SettedRewards.erase(SettedRewards.begin() + static_cast<std::ptrdiff_t>(i));
      return &_rolled;
    }
  }
  return nullptr;
}

std::unique_ptr<RewardDatabase> RewardDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<RewardDatabase>(assets, "RewardDatabase", faults, [&](const DataReader& r, RewardDatabase& db) {
    db.Rewards_Best = Rewards(r, assets, "Rewards_Best", 2);
    db.ChanceFor_Best = r.Int("ChanceFor_Best");
    db.Rewards_Good = Rewards(r, assets, "Rewards_Good", 1);
    db.ChanceFor_Good = r.Int("ChanceFor_Good");
    db.Rewards_Normal = Rewards(r, assets, "Rewards_Normal", 1);
    db.ChanceFor_Normal = r.Int("ChanceFor_Normal");
    db.MissionReward = r.Int("MissionReward");
    db.AllMissionsReward = r.Int("AllMissionsReward");
    db.RewardsForTournament = r.IntArray("RewardsForTournament");

    // Entry 0 stands for a chest skin; entry 1 is used once the chest group is all open, so it
    // must not ask for a skin that no longer exists.
    if (db.Rewards_Best.size() >= 2) {
      if (db.Rewards_Best[0].RewardType != RewardType::skin) r.Fail("entry 0 must be a skin reward", "Rewards_Best");
      if (db.Rewards_Best[1].RewardType != RewardType::star) r.Fail("entry 1 must be a star reward", "Rewards_Best");
    }
    AllOfGrade(r, "Rewards_Best", db.Rewards_Best, RewardGrade::best, "best");
    AllOfGrade(r, "Rewards_Good", db.Rewards_Good, RewardGrade::good, "good");
    AllOfGrade(r, "Rewards_Normal", db.Rewards_Normal, RewardGrade::normal, "normal");
    OnlyStars(r, "Rewards_Good", db.Rewards_Good);
    OnlyStars(r, "Rewards_Normal", db.Rewards_Normal);
    DataAsset::NotNegative(r, "ChanceFor_Best", static_cast<float>(db.ChanceFor_Best));
    DataAsset::NotNegative(r, "ChanceFor_Good", static_cast<float>(db.ChanceFor_Good));
    DataAsset::NotNegative(r, "ChanceFor_Normal", static_cast<float>(db.ChanceFor_Normal));
    DataAsset::NotNegative(r, "MissionReward", static_cast<float>(db.MissionReward));
    DataAsset::NotNegative(r, "AllMissionsReward", static_cast<float>(db.AllMissionsReward));
  });
}
