// The kinds of booster.
#pragma once

#include <cstdint>

enum class BonusType : int32_t { speed = 0, size = 1, key = 2, destroy = 3 };

const char* ToString(BonusType type);
