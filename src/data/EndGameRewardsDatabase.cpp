/*
 * Reads two payout lists indexed by finishing place and refuses a table that would reward losing.
 * LoadResource fills both lists inside the callback it gives to DataAsset::Read, then runs
 * PaysByPlace on each.
 */
#include "data/EndGameRewardsDatabase.h"

#include "data/DataAsset.h"

namespace {

// A better place never pays less than a worse one: a slip of the pen would otherwise reward
// losing.
void PaysByPlace(const DataReader& r, const char* key, const std::vector<int>& values) {
  // A missing key or a value that is not an array has no places to compare.
  if (!r.Has(key) || !r.Node()[key].is_array()) return;
  DataAsset::InRange(r, key, values, 0, 1000000);
  // Equal neighbours pass: 50, 30, 30 is accepted, while 50, 20, 30 fails at place 2. Only the
  // first rise is reported.
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] > values[i - 1]) {
      r.Fail("place " + std::to_string(i) + " pays more than place " + std::to_string(i - 1), key);
      return;
    }
}

}  // namespace

std::unique_ptr<EndGameRewardsDatabase> EndGameRewardsDatabase::LoadResource(const bt::Assets& assets,
                                                                             const std::string& name,
                                                                             DataFaults& faults) {
  return DataAsset::Read<EndGameRewardsDatabase>(assets, name, faults, [](const DataReader& r, auto& db) {
    db.XPForEndGame = r.IntArray("XPForEndGame", 1);
    db.GemsForEndGame = r.IntArray("GemsForEndGame", 1);
    PaysByPlace(r, "XPForEndGame", db.XPForEndGame);
    PaysByPlace(r, "GemsForEndGame", db.GemsForEndGame);
  });
}
