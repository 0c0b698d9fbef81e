/*
 * Maps the bots' enums to text: names for difficulties and activities, the way back from a name to
 * an activity, and the trigger each activity has on the AI graph.
 */
#include "data/ActivityTypes.h"
#include "bots/BotDifficulty.h"

const char* ToString(BotDifficulty difficulty) {
  switch (difficulty) {
    case BotDifficulty::Easy: return "Easy";
    case BotDifficulty::Medium: return "Medium";
    case BotDifficulty::Hard: return "Hard";
  }
  return "unknown";
}

const char* ToString(ActivityTypes type) {
  switch (type) {
    case ActivityTypes::last: return "last";
    case ActivityTypes::stay: return "stay";
    case ActivityTypes::walk: return "walk";
    case ActivityTypes::chase: return "chase";
    case ActivityTypes::hunt: return "hunt";
    case ActivityTypes::retreat: return "retreat";
    case ActivityTypes::inactive: return "inactive";
    case ActivityTypes::powerup: return "powerup";
  }
  return "unknown";
}

// Compares with ToString's result for each value from 0 up to powerup, so an activity numbered
// above powerup would not be found. The match is exact: "walk" gives walk, "Walk" gives nullopt.
std::optional<ActivityTypes> ActivityFromName(const std::string& name) {
  for (int i = 0; i <= static_cast<int>(ActivityTypes::powerup); ++i) {
    auto type = static_cast<ActivityTypes>(i);
    if (name == ToString(type)) return type;
  }
  return std::nullopt;
}

// Null means there is nothing to fire; SwitchState replaces last with the remembered activity
// before it asks.
const char* TriggerOf(ActivityTypes type) {
  switch (type) {
    case ActivityTypes::stay: return "Stay";
    case ActivityTypes::walk: return "Walk";
    case ActivityTypes::chase: return "Chase";
    case ActivityTypes::hunt: return "Hunt";
    case ActivityTypes::retreat: return "Retreat";
    case ActivityTypes::inactive: return "Inactive";
    case ActivityTypes::last:
    case ActivityTypes::powerup: return nullptr;
  }
  return nullptr;
}
