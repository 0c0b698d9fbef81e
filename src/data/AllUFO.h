// One group of the skin catalogue, by the way its skins are unlocked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/StoreUFO.h"

struct AllUFO {
  enum class StoreUFOOpenType : int32_t { inChest = 0, inShop = 1, inLevel = 2 };

  std::string Name;
  StoreUFOOpenType OpenType = StoreUFOOpenType::inShop;
  int IndexForSort = 0;
  /// The group's skins, in shop order.
  std::vector<StoreUFO> StoreUfos;
};

using StoreUFOOpenType = AllUFO::StoreUFOOpenType;

const char* ToString(StoreUFOOpenType type);
