/*
 * Checks that the saucer tuning shipped with the game loads, and that broken tuning is refused
 * with a message naming the file and the field. The second test starts from one valid document,
 * spoils a single field for each case, and looks for the expected words in the collected faults.
 */
#include <gtest/gtest.h>

#include "data/UFO_Database.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"

namespace {

TEST(UFO_Database, AuthoredAssetLoadsAndCoversBoostedLevels) {
  bt::Engine engine;
  DataFaults faults;
  auto db = UFO_Database::Load(engine.Service<bt::Assets>(), faults);
  ASSERT_TRUE(db) << faults.Text();
  // The tables are indexed by level, so they need entries for levels that boosters can reach as
  // well.
  EXPECT_GE(db->SizeChange.size(), static_cast<size_t>(UFO_Database::kTableLength));
  EXPECT_FLOAT_EQ(db->AbductionPositionCurve.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(db->AbductionPositionCurve.Evaluate(1.0f), 1.0f);
}

TEST(UFO_Database, FaultsNameTheEntry) {
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* expected;
  };
  // The tables start empty and are filled below from kTableLength, so the document stays valid if
  // that length changes.
  nlohmann::json good = nlohmann::json::parse(R"({
    "Speed": 10, "Tilt": 10, "StartHight": 30, "AbductionSpeed": 1,
    "HightChange": [], "SizeChange": [], "GrowStepProgress": [], "KillReward": [], "CameraScale": [],
    "AbductionPositionCurve": [{"Time": 0, "Value": 0}, {"Time": 1, "Value": 1}],
    "AbductionScaleCurve": [{"Time": 0, "Value": 1}, {"Time": 1, "Value": 0}]})");
  for (const char* table : {"HightChange", "SizeChange", "GrowStepProgress", "KillReward", "CameraScale"})
    good[table] = std::vector<float>(UFO_Database::kTableLength, 2.0f);
  // The untouched document must load first; otherwise a refusal below could come from something
  // other than the spoiled field.
  DataFaults none;
  ASSERT_TRUE(UFO_Database::FromJson(good, "data/UFO_Database.json", none)) << none.Text();

  // Each value breaks one rule and keeps the others: the ten sizes are valid but too few, the
  // sixteen zeros are enough but not positive, StartHight 1 lies below the 2 in HightChange[1],
  // and two curve keys at time 0 do not rise.
  for (const Case& c : {
           Case{"SizeChange", std::vector<float>(10, 1.0f), "SizeChange: has 10 entries, needs at least 16"},
           Case{"GrowStepProgress", std::vector<float>(16, 0.0f), "GrowStepProgress: entry 0"},
           Case{"AbductionSpeed", 0, "AbductionSpeed: must be above 0"},
           Case{"StartHight", 1, "StartHight: must be at least HightChange[1]"},
           Case{"AbductionScaleCurve", nlohmann::json::parse(R"([{"Time": 0, "Value": 1}, {"Time": 0, "Value": 0}])"),
                "AbductionScaleCurve[1].Time: times must rise"},
       }) {
    nlohmann::json doc = good;
    doc[c.field] = c.value;
    DataFaults faults;
    EXPECT_FALSE(UFO_Database::FromJson(doc, "data/UFO_Database.json", faults)) << c.field;
    // A substring search, so the expected text may be just the start of a longer message.
    EXPECT_NE(faults.Text().find(std::string("data/UFO_Database.json: ") + c.expected), std::string::npos)
        << faults.Text();
  }
}

}  // namespace
