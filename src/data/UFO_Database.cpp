/*
 * Reads the saucer tuning and hands it out only when no rule is broken. Load parses the asset and
 * passes the node to FromJson, which reads every table and curve before it decides, so one run
 * collects the faults of the whole document. Later lookups by level go through At, which bounds
 * the index.
 */
#include "data/UFO_Database.h"

#include <algorithm>
#include <string>

#include "platform/assets/Assets.h"

// With 16 entries, level 20 reads entry 15 and level -1 reads entry 0. The empty test must stay
// first: without it the upper bound would be -1, below the lower one, which std::clamp does not
// allow.
float UFO_Database::At(const std::vector<float>& table, int level) {
  if (table.empty()) return 0.0f;
  int last = static_cast<int>(table.size()) - 1;
  return table[static_cast<size_t>(std::clamp(level, 0, last))];
}

namespace {

UFO_Database::Curve ReadCurve(const DataReader& r, const char* key) {
  std::vector<bt::Keyframe> keys;
  for (const DataReader& k : r.Array(key, 2)) {
    bt::Keyframe out(k.Float("Time"), k.Float("Value"), k.OptionalFloat("InTangent", 0.0f),
                     k.OptionalFloat("OutTangent", 0.0f));
    // Reported through the key's own reader, not the curve's. The key is still appended, so the
    // next one is compared with it.
    if (!keys.empty() && out.time <= keys.back().time) k.Fail("times must rise from key to key", "Time");
    keys.push_back(out);
  }
  // Keys may reach beyond 0 and 1 but must cover both. The size test also keeps front and back
  // from being called on an empty list.
  if (keys.size() >= 2 && (keys.front().time > 0.0f || keys.back().time < 1.0f))
    r.Fail("keys must span the times 0 to 1", key);
  return UFO_Database::Curve(std::move(keys));
}

// Every level table must reach the highest level plus the size booster's levels, and a
// non-positive entry would make a saucer vanish, fly into the ground or grow for free.
std::vector<float> ReadLevelTable(const DataReader& r, const char* key, bool allowZero) {
  // The length is 10 + 5 + 1 = 16, one entry for each level from 0 to 15.
  auto table = r.FloatArray(key, UFO_Database::kTableLength);
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] < 0.0f || (!allowZero && table[i] == 0.0f)) {
      r.Fail("entry " + std::to_string(i) + " is " + std::to_string(table[i]) +
                 (allowZero ? ", must not be negative" : ", must be above 0"),
             key);
      break;
    }
  }
  return table;
}

}  // namespace

std::unique_ptr<UFO_Database> UFO_Database::FromJson(const nlohmann::json& node, const std::string& file,
                                                     DataFaults& faults) {
  // The fault list may already hold lines from other sources, so success is judged by growth from
  // this count, not by emptiness.
  size_t before = faults.Lines().size();
  DataReader r(node, file, "", faults);
  auto db = std::make_unique<UFO_Database>();
  db->Speed = r.Float("Speed");
  db->Tilt = r.Float("Tilt");
  db->StartHight = r.Float("StartHight");
  db->HightChange = ReadLevelTable(r, "HightChange", false);
  db->SizeChange = ReadLevelTable(r, "SizeChange", false);
  db->GrowStepProgress = ReadLevelTable(r, "GrowStepProgress", false);
  // The one table where zero is allowed: a level may give no reward.
  db->KillReward = ReadLevelTable(r, "KillReward", true);
  db->CameraScale = ReadLevelTable(r, "CameraScale", false);
  db->AbductionPositionCurve = ReadCurve(r, "AbductionPositionCurve");
  db->AbductionScaleCurve = ReadCurve(r, "AbductionScaleCurve");
  db->AbductionSpeed = r.Float("AbductionSpeed");
  // The range rules apply only to keys that are present, so an absent one is not also reported as
  // out of range.
  if (r.Has("Speed") && db->Speed <= 0.0f) r.Fail("must be above 0", "Speed");
  if (r.Has("AbductionSpeed") && db->AbductionSpeed <= 0.0f) r.Fail("must be above 0", "AbductionSpeed");
  // The size test guards the read of entry 1, since a table that failed its checks still gets
  // here.
  if (r.Has("StartHight") && db->HightChange.size() > 1 && db->StartHight < db->HightChange[1])
    r.Fail("must be at least HightChange[1]: a saucer descends to its flight height", "StartHight");
  if (faults.Lines().size() != before) return nullptr;
  return db;
}

std::unique_ptr<UFO_Database> UFO_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  nlohmann::json node = DataReader::Load(assets, "UFO_Database", faults);
  if (node.is_null()) return nullptr;
  return FromJson(node, DataReader::FileOf("UFO_Database"), faults);
}
