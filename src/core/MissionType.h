// Deeds that missions count, reported through the hub's OnMissionProgressAction.
#pragma once

#include <cstdint>

enum class MissionType : int32_t {
  kidnape_humans = 0,
  kidnape_buidings = 1,
  kidnape_players = 2,
  kidnape_gems = 3,
  laser_destroy = 4,
  booster_speed = 5,
  booster_grow = 6,
  chest_open = 7,
  play_games = 8,
  move_distance = 9,
  place_first = 10,
};

/// Number of MissionType values.
inline constexpr int32_t kMissionTypesCount = 11;

const char* ToString(MissionType type);
