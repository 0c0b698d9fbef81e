/*
 * Turns the authored bot behaviour into a BotBrain_Database. Load reads the start activity and the
 * general timings, then the checks, then the follow-ups and time spans of the activities. Names in
 * the data become enum values through the helpers above Load, mostly by their position in a list,
 * so those lists and the enums must change together.
 */
#include "data/BotBrain_Database.h"

#include <string>

#include "data/DataAsset.h"

namespace {

// Follow-ups and listed activities name the six activities a state of the AI graph stands
// for, or "last"; "powerup" has no trigger, so switching to it would stall the bot.
const std::vector<std::string>& SwitchableNames() {
  // The position is the enum value: "last" is 0, "stay" 1, "walk" 2. A new name in the middle
  // would shift the ones after it.
  static const std::vector<std::string> names{"last", "stay", "walk", "chase", "hunt", "retreat", "inactive"};
  return names;
}

ActivityTypes Activity(const DataReader& r, const char* key) {
  return static_cast<ActivityTypes>(DataAsset::EnumIndex(r, key, SwitchableNames()));
}

BotActivityData FollowUps(const DataReader& r, const char* key) {
  DataReader entry = r.Object(key);
  return {Activity(entry, "OnSuccess"), Activity(entry, "OnFail")};
}

// Looks names up with ActivityFromName instead of the list above. An unknown name is reported and
// left out, and the loop goes on, so one load can report several bad names.
std::vector<ActivityTypes> ActivityList(const DataReader& r, const char* key) {
  std::vector<ActivityTypes> out;
  for (const std::string& name : r.StringArray(key, 1)) {
    std::optional<ActivityTypes> type = ActivityFromName(name);
    if (!type) {
      r.Fail("\"" + name + "\" is not an activity", key);
      continue;
    }
    out.push_back(*type);
  }
  return out;
}

BotCheckData Check(const DataReader& r) {
  BotCheckData check;
  // Listed in the order of BotCheckData::Kind, since the index is cast to it.
  check.Type = static_cast<BotCheckData::Kind>(DataAsset::EnumIndex(r, "Type", {"FoodCheck", "RetreatCheck"}));
  // Only a FoodCheck needs a target; for a RetreatCheck the key is not read and m_targetType keeps
  // its default.
  if (check.Type == BotCheckData::Kind::FoodCheck)
    check.m_targetType = static_cast<TargetType>(DataAsset::EnumIndex(r, "TargetType", {"food", "player", "powerUp"}));
  for (const std::string& name : r.StringArray("Layers", 1)) {
    if (name == "items") check.Layers.push_back(BotSearchLayer::items);
    else if (name == "saucers") check.Layers.push_back(BotSearchLayer::saucers);
    else r.Fail("\"" + name + "\" is not one of items, saucers", "Layers");
  }
  check.m_ActivitiesToCheck = ActivityList(r, "ActivitiesToCheck");
  check.m_checkCooldown = r.OptionalFloat("Cooldown", 0.5f);
  // Runs on the default as well, so 0.5 has to satisfy the rule that the cooldown is above 0.
  DataAsset::Positive(r, "Cooldown", check.m_checkCooldown);
  check.m_OnSuccessActivity = Activity(r, "OnSuccess");
  return check;
}

// Equal ends are allowed and give a fixed time. As low may not be negative and high may not be
// below low, checking low alone covers both: 0.2 and 0.8 pass, 0.8 and 0.2 fail.
void Span(const DataReader& r, const char* minKey, const char* maxKey, float& low, float& high) {
  low = r.Float(minKey);
  high = r.Float(maxKey);
  DataAsset::NotNegative(r, minKey, low);
  if (high < low) r.Fail("must not be below " + std::string(minKey), maxKey);
}

}  // namespace

std::unique_ptr<BotBrain_Database> BotBrain_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  return DataAsset::Read<BotBrain_Database>(assets, "BotBrain_Database", faults, [](const DataReader& r, BotBrain_Database& db) {
    db.m_startActvity = Activity(r, "StartActivity");
    db.m_resetTargetTime = r.Float("ResetTargetTime");
    DataAsset::NotNegative(r, "ResetTargetTime", db.m_resetTargetTime);
    db.SampleRadius = r.Float("SampleRadius");
    DataAsset::Positive(r, "SampleRadius", db.SampleRadius);
    // File order is kept, because it is the order in which the checks are asked.
    for (const DataReader& entry : r.Array("Checks", 1)) db.Checks.push_back(Check(entry));
    DataReader activities = r.Object("Activities");
    db.Stay = FollowUps(activities, "stay");
    db.Walk = FollowUps(activities, "walk");
    db.Chase = FollowUps(activities, "chase");
    db.Hunt = FollowUps(activities, "hunt");
    db.Retreat = FollowUps(activities, "retreat");
    DataReader stay = activities.Object("stay");
    Span(stay, "MinStayTime", "MaxStayTime", db.m_minStayTime, db.m_maxStayTime);
    DataReader walk = activities.Object("walk");
    // Same key as at the top level but a different setting: this one is how far a walk goal is
    // sought, the other the step of a walk.
    db.m_sampleRadius = walk.Float("SampleRadius");
    DataAsset::Positive(walk, "SampleRadius", db.m_sampleRadius);
    Span(walk, "MinWalkTime", "MaxWalkTime", db.m_minWalkTime, db.m_maxWalkTime);
    db.StallTime = r.Float("StallTime");
    DataAsset::Positive(r, "StallTime", db.StallTime);
  });
}
