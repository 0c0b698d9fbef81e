/*
 * Loads the game settings asset from the default assets root, where it must succeed, and from a
 * temporary folder whose file holds bad values, where it must give null. The reasons for a refusal
 * gather in the DataFaults that the caller passes in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameSettingsDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

namespace {

TEST(GameSettingsDatabase, ShippedAssetLoads) {
  bt::Engine engine;
  DataFaults faults;
  auto db = GameSettingsDatabase::Load(engine.Service<bt::Assets>(), faults);
  ASSERT_NE(db, nullptr) << faults.Text();
  EXPECT_GT(db->RandomBonusPrice, 0);
}

TEST(GameSettingsDatabase, FaultsNameTheField) {
  bt::Engine engine;
  std::string root = (std::filesystem::temp_directory_path() / "beamtown-gamesettings").string();
  std::filesystem::create_directories(root + "/data");
  // The stream is a temporary, so the text is written out and the file closed before Load reads
  // it.
  std::ofstream(root + "/data/GameSettingsDatabase.json")
      << R"({"StartAdsFromLevelStarts": 2, "PlayerLevelForRateUs": "five", "RandomBonusPrice": -1})";
  engine.Service<bt::Assets>().SetRoot(root);
  DataFaults faults;
  EXPECT_EQ(GameSettingsDatabase::Load(engine.Service<bt::Assets>(), faults), nullptr);
  // Both faults come from one load, so loading goes on past the first bad field.
  EXPECT_NE(faults.Text().find("data/GameSettingsDatabase.json: PlayerLevelForRateUs: expected a whole number"),
            std::string::npos)
      << faults.Text();
  EXPECT_NE(faults.Text().find("RandomBonusPrice: must not be negative"), std::string::npos) << faults.Text();
  std::filesystem::remove_all(root);
}

}  // namespace
