/*
 * Fills a BonusDatabase from its data asset, field by field, inside the callback given to
 * DataAsset::Read. Seconds and Factor pair the reading of a number with its range check, and both
 * pass the key along with the value.
 */
#include "data/BonusDatabase.h"

#include "data/BoosterKinds.h"
#include "data/DataAsset.h"

namespace {

float Seconds(const DataReader& r, const char* key) {
  float value = r.Float(key);
  DataAsset::NotNegative(r, key, value);
  return value;
}

// Unlike Seconds this asks for a value above zero, since a factor of 0 would wipe out what it
// multiplies.
float Factor(const DataReader& r, const char* key) {
  float value = r.Float(key);
  DataAsset::Positive(r, key, value);
  return value;
}

}  // namespace

std::unique_ptr<BonusDatabase> BonusDatabase::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<BonusDatabase>(assets, "BonusDatabase", faults, [&](const DataReader& r, BonusDatabase& db) {
    db.SpeedBonusTime = Seconds(r, "SpeedBonusTime");
    db.SpeedBonusCoef = Factor(r, "SpeedBonusCoef");
    db.SpeedBonusAddFOV = r.Float("SpeedBonusAddFOV");
    DataAsset::InRange(r, "SpeedBonusAddFOV", {db.SpeedBonusAddFOV}, 0.0f, 60.0f);
    db.SpeedBonusIcon = DataAsset::Sprite(r, assets, "SpeedBonusIcon");
    db.SizeBonusTime = Seconds(r, "SizeBonusTime");
    db.SizeBonusCoef = r.Int("SizeBonusCoef");
    DataAsset::NotNegative(r, "SizeBonusCoef", static_cast<float>(db.SizeBonusCoef));
    db.SizeBonusIcon = DataAsset::Sprite(r, assets, "SizeBonusIcon");
    db.DBTime = Seconds(r, "DBTime");
    // A time, yet read through Factor because zero is not acceptable between two shots.
    db.DBShootDelay = Factor(r, "DBShootDelay");
    db.DBLaserTime = Seconds(r, "DBLaserTime");
    db.DBBuidingDestroyTime = Seconds(r, "DBBuidingDestroyTime");
    db.DBBuildingParticles.name = DataAsset::TemplateName(r, "DBBuildingParticles");
    db.DBHumanTemplate.name = DataAsset::TemplateName(r, "DBHumanTemplate");
    db.DBLaser.name = DataAsset::TemplateName(r, "DBLaser");
    db.DBIcon = DataAsset::Sprite(r, assets, "DBIcon");
    db.DelayForFirstSpawn = Seconds(r, "DelayForFirstSpawn");
    db.DelayForSpawn = Seconds(r, "DelayForSpawn");
    db.GMTime = Seconds(r, "GMTime");
    db.GMSpeedCoef = Factor(r, "GMSpeedCoef");
    // Read as optional, with an empty name by default, where the other templates go through
    // TemplateName.
    db.GMUFOParticles.name = r.OptionalString("GMUFOParticles", "");
    std::vector<std::string> kinds;
    for (const BoosterKind& kind : kBoosterKinds) kinds.emplace_back(kind.Name);
    for (const DataReader& entry : r.Array("AllBonuses", 1)) {
      BonusTemplate bonus;
      // The index can be cast because `kinds` copies the row order of kBoosterKinds, which is
      // checked at compile time against BonusType: "destroy" is at index 3, the value of
      // BonusType::destroy.
      bonus.BonusType = static_cast<BonusType>(DataAsset::EnumIndex(entry, "BonusType", kinds));
      bonus.Template.name = DataAsset::TemplateName(entry, "Template");
      db.AllBonuses.push_back(std::move(bonus));
    }
  });
}
