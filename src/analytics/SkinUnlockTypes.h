// How a skin was unlocked, as the metrics skin event names it.
#pragma once

#include <cstdint>

namespace Ravelin {

enum class SkinUnlockTypes : int32_t { ingame_currency = 0, random_ads = 1, specific_ads = 2, specific_achievement = 3 };

const char* ToString(SkinUnlockTypes type);

}  // namespace Ravelin
