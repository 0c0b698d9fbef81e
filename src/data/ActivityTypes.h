// The vocabulary of a bot's decisions: its activities (each a state of the AI graph), what a
// prey search looks for, and the declared intents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class ActivityTypes : int32_t {
  last = 0,  // the activity recorded as the last one
  stay = 1,
  walk = 2,
  chase = 3,
  hunt = 4,
  retreat = 5,
  inactive = 6,
  powerup = 7,  // has no trigger in the AI graph
};

enum class TargetType : int32_t { food = 0, player = 1, powerUp = 2 };

/// Declared for describing a bot's intent; the decisions do not read it.
enum class BotState : int32_t { Collect = 0, Attack = 1, Escape = 2 };

const char* ToString(ActivityTypes type);
/// The activity of that name ("stay", "walk", ...), or nothing.
std::optional<ActivityTypes> ActivityFromName(const std::string& name);
/// The AI graph's trigger that leads into the activity's state; nullptr for last and powerup.
const char* TriggerOf(ActivityTypes type);
