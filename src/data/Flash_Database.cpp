/*
 * Reads the two flash values through DataAsset::Read and then checks them: a time of zero is
 * refused, while a strength of zero is allowed.
 */
#include "data/Flash_Database.h"

#include "data/DataAsset.h"

std::unique_ptr<Flash_Database> Flash_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<Flash_Database>(assets, "Flash_Database", faults, [](const DataReader& r, Flash_Database& db) {
    db.FlashTime = r.Float("FlashTime");
    db.FlashStrength = r.Float("FlashStrength");
    DataAsset::Positive(r, "FlashTime", db.FlashTime);
    DataAsset::NotNegative(r, "FlashStrength", db.FlashStrength);
  });
}
