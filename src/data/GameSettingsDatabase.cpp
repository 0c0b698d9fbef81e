/*
 * Reads three whole-number settings and rejects the asset if any field is faulty or negative.
 */
#include "data/GameSettingsDatabase.h"

std::unique_ptr<GameSettingsDatabase> GameSettingsDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  const std::string name = "GameSettingsDatabase";
  nlohmann::json root = DataReader::Load(assets, name, faults);
  if (root.is_null()) return nullptr;
  // Counted after the parse has succeeded, so only field faults decide the result.
  size_t before = faults.Lines().size();
  DataReader r(root, DataReader::FileOf(name), "", faults);
  auto db = std::make_unique<GameSettingsDatabase>();
  db->StartAdsFromLevelStarts = r.Int("StartAdsFromLevelStarts");
  db->PlayerLevelForRateUs = r.Int("PlayerLevelForRateUs");
  db->RandomBonusPrice = r.Int("RandomBonusPrice");
  // Zero is allowed for all three. The tests run one after another, so several negative values are
  // reported together.
  if (db->StartAdsFromLevelStarts < 0) r.Fail("must not be negative", "StartAdsFromLevelStarts");
  if (db->PlayerLevelForRateUs < 0) r.Fail("must not be negative", "PlayerLevelForRateUs");
  if (db->RandomBonusPrice < 0) r.Fail("must not be negative", "RandomBonusPrice");
  if (faults.Lines().size() != before) return nullptr;
  return db;
}
