#include "world/TownInputs.h"

#include <algorithm>
#include <array>

#include "core/GameManager.h"
#include "world/StreetTemplates.h"

// The booster data carries no laser destruction tuning or templates yet: the town's own values
// stand in (3 s of destruction, the town's dust and thrown person). Flight heights come from the
// saucer data when the progression manager holds it, else from the same table.
namespace TownInputs {

namespace {
constexpr std::array<float, 16> kHightChange = {4.5f,  5.0f,  6.0f,  7.5f,  9.0f,  11.0f, 13.5f, 16.0f,
                                                19.0f, 22.5f, 26.0f, 30.0f, 34.0f, 38.0f, 43.0f, 48.0f};
}

float BuildingDestroyTime() { return 3.0f; }
bt::Template BuildingParticles() { return StreetTemplates::BuildingDust(); }
bt::Template HumanTemplate() { return StreetTemplates::ThrownPerson(); }

float HightChange(int index) {
  if (GameManager* manager = GameManager::Instance(); manager && manager->UFO_Database)
    return UFO_Database::At(manager->UFO_Database->HightChange, index);
  int i = std::clamp(index, 0, static_cast<int>(kHightChange.size()) - 1);
  return kHightChange[static_cast<size_t>(i)];
}

}  // namespace TownInputs
