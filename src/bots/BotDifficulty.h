// A bot's difficulty: the index into every per-difficulty table of the bots' tuning.
#pragma once

#include <cstdint>

enum class BotDifficulty : int32_t { Easy = 0, Medium = 1, Hard = 2 };

const char* ToString(BotDifficulty difficulty);
