/*
 * Loads the bot tuning tables, with one number per difficulty in each, and the weights for drawing
 * a difficulty. PerDifficulty holds a table to three entries within a range, and Chances reads the
 * weight rows. Load decides which tables may hold zero and how many rows are needed.
 */
#include "data/Bots_Database.h"

#include "data/DataAsset.h"

namespace {

std::vector<float> PerDifficulty(const DataReader& r, const char* key, bool positive) {
  std::vector<float> values = r.FloatArray(key);
  // Without an array there is nothing to measure, so the length and range checks are skipped.
  if (!r.Has(key) || !r.Node()[key].is_array()) return values;
  DataAsset::ExactLength(r, key, values.size(), Bots_Database::kDifficulties);
  // A table that must be positive starts at 0.001, so 0 fails there but passes in the others.
  DataAsset::InRange(r, key, values, positive ? 0.001f : 0.0f, 1000.0f);
  return values;
}

std::vector<SpawnChance> Chances(const DataReader& r, const char* key, size_t minRows) {
  std::vector<SpawnChance> rows;
  for (const DataReader& row : r.Array(key, minRows)) {
    SpawnChance chance{row.Int("easy"), row.Int("medium"), row.Int("hard")};
    if (chance.easy < 0 || chance.medium < 0 || chance.hard < 0) row.Fail("weights must not be negative");
    // A faulty row is added too, which keeps later rows at their own index.
    rows.push_back(chance);
  }
  return rows;
}

}  // namespace

std::unique_ptr<Bots_Database> Bots_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<Bots_Database>(assets, "Bots_Database", faults, [](const DataReader& r, Bots_Database& db) {
    db.SpeedChangeCoeff = PerDifficulty(r, "SpeedChangeCoeff", true);
    db.FoodDetectRadiuses = PerDifficulty(r, "FoodDetectRadiuses", true);
    db.PlayerDetectRadiuses = PerDifficulty(r, "PlayerDetectRadiuses", true);
    db.RetreatRadiuses = PerDifficulty(r, "RetreatRadiuses", false);
    db.PowerUpDetectRadiuses = PerDifficulty(r, "PowerUpDetectRadiuses", false);
    db.RetreatDistances = PerDifficulty(r, "RetreatDistances", false);
    db.HuntTime = PerDifficulty(r, "HuntTime", false);
    db.spawnChances = Chances(r, "spawnChances", 1);
    // One row for each progress value 0 to 4, as the progress is the index.
    db.SpawnChancesForTournament = Chances(r, "SpawnChancesForTournament", kTournamentRounds);
  });
}
