/*
 * Gives each open type its enumerator's name, or "?" for other values.
 */
#include "data/AllUFO.h"

const char* ToString(StoreUFOOpenType type) {
  switch (type) {
    case StoreUFOOpenType::inChest: return "inChest";
    case StoreUFOOpenType::inShop: return "inShop";
    case StoreUFOOpenType::inLevel: return "inLevel";
  }
  return "?";
}
