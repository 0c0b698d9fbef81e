// The kinds of booster, listed once: each line names the kind and the item a saucer lifts to
// take it (an AbductedItemType). BonusType and kBonusTypeCount follow this list; the booster
// table (data/BoosterKinds.h) has one row per line and checks the items at compile time.
#pragma once

#include <cstdint>

#define BEAMTOWN_BONUS_TYPES(X) \
  X(speed, speed_bonus)         \
  X(size, size_bonus)           \
  X(key, key)                   \
  X(destroy, destroy_bonus)

#define BEAMTOWN_BONUS_ENUMERATOR(kind, item) kind,
enum class BonusType : int32_t { BEAMTOWN_BONUS_TYPES(BEAMTOWN_BONUS_ENUMERATOR) };
#undef BEAMTOWN_BONUS_ENUMERATOR

#define BEAMTOWN_BONUS_ONE(kind, item) +1
/// The number of booster kinds: one past the last.
constexpr int kBonusTypeCount = 0 BEAMTOWN_BONUS_TYPES(BEAMTOWN_BONUS_ONE);
#undef BEAMTOWN_BONUS_ONE

const char* ToString(BonusType type);
