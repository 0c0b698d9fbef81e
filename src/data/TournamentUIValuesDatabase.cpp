/*
 * Fills the tournament panel's settings from JSON, with DataAsset::Read supplying the reader and
 * the object to the lambda in Load. Values are checked as soon as they are read, and a broken rule
 * is reported against its key while the reading goes on. The helpers above Load hold the rules
 * that several keys share.
 */
#include "data/TournamentUIValuesDatabase.h"

#include "data/DataAsset.h"

namespace {

// Has comes first, so the lookup by key is made only for a key that exists.
bool IsArray(const DataReader& r, const char* key) { return r.Has(key) && r.Node()[key].is_array(); }

// The value is returned even when the check reports it; zero is a valid time.
float Seconds(const DataReader& r, const char* key) {
  float value = r.Float(key);
  DataAsset::NotNegative(r, key, value);
  return value;
}

// Equal neighbours pass, a drop does not: 0, 0.2, 0.2 is accepted, while 0, 0.5, 0.4 fails at
// entry 2. A value that is no array returns early, so it gets no length fault on top.
std::vector<float> Fractions(const DataReader& r, const char* key, size_t length) {
  std::vector<float> values = r.FloatArray(key);
  if (!IsArray(r, key)) return values;
  DataAsset::ExactLength(r, key, values.size(), length);
  DataAsset::InRange(r, key, values, 0.0f, 1.0f);
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] < values[i - 1]) {
      // Only the first drop is reported.
      r.Fail("entry " + std::to_string(i) + " goes back below entry " + std::to_string(i - 1), key);
      break;
    }
  return values;
}

}  // namespace

std::unique_ptr<TournamentUIValuesDatabase> TournamentUIValuesDatabase::Load(const bt::Assets& assets,
                                                                             DataFaults& faults) {
  return DataAsset::Read<TournamentUIValuesDatabase>(
      assets, "TournamentUIValuesDatabase", faults, [](const DataReader& r, TournamentUIValuesDatabase& db) {
        db.DelayBeforeStartFilling = Seconds(r, "DelayBeforeStartFilling");
        db.ProgressTimeToFill = Seconds(r, "ProgressTimeToFill");
        db.CrossTimeToFill = Seconds(r, "CrossTimeToFill");
        db.CrossDelayToFill = Seconds(r, "CrossDelayToFill");
        db.CrossStartScale = r.Float("CrossStartScale");
        DataAsset::Positive(r, "CrossStartScale", db.CrossStartScale);
        db.DelayBeforeRewardFill = Seconds(r, "DelayBeforeRewardFill");
        db.RewardTimeToFill = Seconds(r, "RewardTimeToFill");
        db.DelayBeforeShowButtons = Seconds(r, "DelayBeforeShowButtons");
        db.TimeToShowButtons = Seconds(r, "TimeToShowButtons");
        db.ValuesForPlateMove = Fractions(r, "ValuesForPlateMove", 5);
        db.ValuesForProgress = Fractions(r, "ValuesForProgress", 6);
        db.RewardsForPlaces = r.IntArray("RewardsForPlaces");
        if (IsArray(r, "RewardsForPlaces")) {
          DataAsset::ExactLength(r, "RewardsForPlaces", db.RewardsForPlaces.size(), 3);
          DataAsset::InRange(r, "RewardsForPlaces", db.RewardsForPlaces, 0, 1000000);
        }
        db.UpdateTournamentTimes = r.IntArray("UpdateTournamentTimes", 1);
        DataAsset::InRange(r, "UpdateTournamentTimes", db.UpdateTournamentTimes, 0, 23);
        // Stricter than Fractions, as a repeated hour fails too: 0, 8, 16 passes and 8, 8 does
        // not. Starting at 1 lets a single hour through without a comparison.
        for (size_t i = 1; i < db.UpdateTournamentTimes.size(); ++i)
          if (db.UpdateTournamentTimes[i] <= db.UpdateTournamentTimes[i - 1]) {
            r.Fail("hours must rise strictly", "UpdateTournamentTimes");
            break;
          }
      });
}
