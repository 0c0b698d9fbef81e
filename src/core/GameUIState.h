// Screen requests, raised through the hub's OnGameUIStateChange.
#pragma once

#include <cstdint>

enum class GameUIState : int32_t {
  menu = 0,
  shop = 1,
  settings = 2,
  game = 3,
  endgame = 4,
  chestroom = 5,
  back = 6,
  next = 7,
  fade = 8,
};

const char* ToString(GameUIState state);
