#include "world/TownInputs.h"

#include <algorithm>
#include <array>

#include "core/GameManager.h"
#include "world/StreetTemplates.h"

// The laser's tuning and the saucers' flight heights come from the progression manager's data;
// without it (tools, tests) the town's own values stand in. The booster data names the dust and
// the thrown person; the town builds them.
namespace TownInputs {

namespace {
constexpr std::array<float, 16> kHightChange = {4.5f,  5.0f,  6.0f,  7.5f,  9.0f,  11.0f, 13.5f, 16.0f,
                                                19.0f, 22.5f, 26.0f, 30.0f, 34.0f, 38.0f, 43.0f, 48.0f};
constexpr float kDestroyTime = 3.0f;

const BonusDatabase* Boosters() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->BonusDatabase.get() : nullptr;
}

// A named template: its own build if the data gave one, else the town's template of that name.
bt::Template Named(const bt::Template& fromData, const bt::Template& fallback) {
  if (fromData.build) return fromData;
  if (auto t = StreetTemplates::Find(fromData.name)) return *t;
  return fallback;
}
}  // namespace

float BuildingDestroyTime() {
  const BonusDatabase* boosters = Boosters();
  return boosters && boosters->DBBuidingDestroyTime > 0.0f ? boosters->DBBuidingDestroyTime : kDestroyTime;
}

bt::Template BuildingParticles() {
  const BonusDatabase* boosters = Boosters();
  return boosters ? Named(boosters->DBBuildingParticles, StreetTemplates::BuildingDust())
                  : StreetTemplates::BuildingDust();
}

bt::Template HumanTemplate() {
  const BonusDatabase* boosters = Boosters();
  return boosters ? Named(boosters->DBHumanTemplate, StreetTemplates::ThrownPerson()) : StreetTemplates::ThrownPerson();
}

float HightChange(int index) {
  if (GameManager* manager = GameManager::Instance(); manager && manager->UFO_Database)
    return UFO_Database::At(manager->UFO_Database->HightChange, index);
  int i = std::clamp(index, 0, static_cast<int>(kHightChange.size()) - 1);
  return kHightChange[static_cast<size_t>(i)];
}

}  // namespace TownInputs
