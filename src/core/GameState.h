// The round's state.
#pragma once

#include <cstdint>

// Numbers the phases of a round; GameController begins in Load.
enum class GameState : int32_t { Load = 0, Ready = 1, Start = 2, End = 3, Restart = 4 };

const char* ToString(GameState state);
