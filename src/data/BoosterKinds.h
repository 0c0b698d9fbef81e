// The booster table: one row per booster kind with what the game shows and reports of it. The
// rows stand in the order of BEAMTOWN_BONUS_TYPES (data/BonusType.h), and the compiler checks
// both that and that the item kinds a saucer lifts to take a booster are exactly the list's.
// What a booster does is its effect class in boosters/ (SpeedBonus, SizeBonus, DestroyBonus,
// KeyBonus), added by Player_AbductionCollider::ApplyBonusEffect.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "data/AbductedItemType.h"
#include "data/BonusType.h"

struct BoosterKind {
  BonusType Type;
  /// The kind's name in code and logs (ToString), also the pickup template's suffix.
  const char* Name;
  /// The kind's name in the round's result line and the booster report.
  const char* ReportName;
  /// Icon over the pickup in the town (an asset path below assets/icons, without extension).
  const char* PickupIcon;
  /// Colour of the pickup and its icon, 0xRRGGBB.
  uint32_t Color;
  /// Localisation key of the menu offer's header once the roll settles on the kind; null
  /// keeps the offer's own header (the menu never offers the kind).
  const char* MenuHeader;
  /// Sound played at the saucer when it takes the booster; null plays none.
  const char* TakeSound;
};

inline constexpr std::array<BoosterKind, kBonusTypeCount> kBoosterKinds{{
    {BonusType::speed, "speed", "speed", "icons/boosters/speed", 0x3aa0ff, "SPEED", "Buster_Speed"},
    {BonusType::size, "size", "size", "icons/boosters/size", 0xff9a2a, "SIZE", "Buster_Grow"},
    {BonusType::key, "key", "key", "icons/ui/key", 0xffd23a, nullptr, nullptr},
    {BonusType::destroy, "destroy", "laser", "icons/boosters/laser", 0xff3a3a, "LASER", nullptr},
}};

constexpr const BoosterKind& BoosterKindOf(BonusType type) { return kBoosterKinds[static_cast<size_t>(type)]; }

/// The item kind a saucer lifts to take the booster.
constexpr AbductedItemType PickupOf(BonusType type) {
#define BEAMTOWN_BONUS_PICKUP(kind, item) \
  if (type == BonusType::kind) return AbductedItemType::item;
  BEAMTOWN_BONUS_TYPES(BEAMTOWN_BONUS_PICKUP)
#undef BEAMTOWN_BONUS_PICKUP
  return AbductedItemType::simple;
}

/// The booster an item gives when lifted, or none.
constexpr std::optional<BonusType> BoosterOf(AbductedItemType item) {
  for (const BoosterKind& kind : kBoosterKinds)
    if (PickupOf(kind.Type) == item) return kind.Type;
  return std::nullopt;
}

namespace BoosterKindChecks {

/// Which item kinds are boosters, decided for every kind: a new AbductedItemType has to be
/// placed here (-Wswitch), and the check below ties the answer to the booster list.
constexpr bool IsBoosterItem(AbductedItemType item) {
  switch (item) {
    case AbductedItemType::key:
    case AbductedItemType::speed_bonus:
    case AbductedItemType::size_bonus:
    case AbductedItemType::destroy_bonus: return true;
    case AbductedItemType::simple:
    case AbductedItemType::player:
    case AbductedItemType::gem:
    case AbductedItemType::human:
    case AbductedItemType::building:
    case AbductedItemType::tree:
    case AbductedItemType::bot: return false;
  }
  return false;
}

constexpr bool RowsFollowTheList() {
  for (size_t i = 0; i < kBoosterKinds.size(); ++i)
    if (kBoosterKinds[i].Type != static_cast<BonusType>(i)) return false;
  return true;
}

constexpr bool ItemsMatchTheList() {
  for (int i = 0; i < kAbductedItemTypeCount; ++i) {
    auto item = static_cast<AbductedItemType>(i);
    if (IsBoosterItem(item) != BoosterOf(item).has_value()) return false;
  }
  for (const BoosterKind& kind : kBoosterKinds)
    if (BoosterOf(PickupOf(kind.Type)) != kind.Type) return false;
  return true;
}

static_assert(RowsFollowTheList(), "kBoosterKinds: one row per BonusType, in the order of BEAMTOWN_BONUS_TYPES");
static_assert(ItemsMatchTheList(),
              "the booster items of AbductedItemType and the items of BEAMTOWN_BONUS_TYPES differ (or two kinds "
              "share an item)");

}  // namespace BoosterKindChecks
