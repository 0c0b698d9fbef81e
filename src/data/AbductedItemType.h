// What an abductable item is; abducting each kind has its own effect.
#pragma once

#include <cstdint>

enum class AbductedItemType : int32_t {
  simple = 0,
  player = 1,
  gem = 2,
  key = 3,
  speed_bonus = 4,
  size_bonus = 5,
  destroy_bonus = 6,
  human = 7,
  building = 8,
  tree = 9,
  bot = 10,
};
/// The number of kinds: one past the last.
constexpr int kAbductedItemTypeCount = 11;

const char* ToString(AbductedItemType type);
