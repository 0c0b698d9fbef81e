// What reaching a rank grants.
#pragma once

#include <cstdint>

enum class RankRewardType : int32_t { gold = 0, skin = 1, map = 2, bonus = 3, gamemode = 4 };
