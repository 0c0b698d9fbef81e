/*
 * Attaches booster behaviours to the entities it is handed. Fitting a laser range builds the
 * ground marker first and passes it to the range's behaviour, which from then on shows, hides and
 * places it. Taking a pick-up turns its kind into an effect on the saucer's root. The methods keep
 * nothing between calls, so one shared instance can serve every saucer.
 */
#include "boosters/BoosterParts.h"

#include <memory>

#include "boosters/BonusPickups.h"
#include "boosters/BonusSpawner.h"
#include "boosters/BoosterReport.h"
#include "boosters/DestroyBonus.h"
#include "boosters/DestroyBonusCollider.h"
#include "boosters/GodModeBonus.h"
#include "boosters/KeyBonus.h"
#include "boosters/PlayerStartBonuses.h"
#include "boosters/SizeBonus.h"
#include "boosters/SpeedBonus.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/ModelBuilder.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/UFO_Templates.h"

namespace {
/// Extra points per abduction for a beginner's saucer.
constexpr int kBeginnersScore = 1;

// A see-through red disc as wide as the laser's range, laid on the ground while it is armed.
bt::Entity* LaserRangeMarker(bt::Entity& range) {
  bt::Entity* marker = range.GetScene().CreateEntity("RangeMarker", &range);
  auto look = std::make_shared<bt::Material>();
  look->name = "laser range";
  look->color = bt::Color{1.0f, 0.2f, 0.15f, 0.3f};
  look->transparent = true;
  look->SetFloat("_EmissionCoef", 0.6f);
  // The marker is turned to lie flat like a sprite; the disc inside is turned back.
  constexpr float width = 2 * UFO_Templates::kLaserRange;
  // The disc's -90 degrees about x cancel the 90 that PlaceIndicator gives the marker; changing
  // one without the other tips the disc off the ground.
  bt::ModelBuilder(*marker, look).Part(bt::PrimitiveType::Disc, {}, {width, 1, width}, nullptr, {-90, 0, 0});
  marker->SetActive(false);
  return marker;
}
}  // namespace

const BoosterParts& BoosterParts::Instance() {
  static const BoosterParts parts;
  return parts;
}

void BoosterParts::FitBoosterSpot(bt::Entity& spot) const { spot.AddBehaviour<BonusSpawner>(); }

bt::Template BoosterParts::Gem() const { return BonusPickups::Gem(); }

void BoosterParts::FitPlayer(bt::Entity& root) const {
  root.AddBehaviour<PlayerStartBonuses>()->_addingScore = kBeginnersScore;
}

void BoosterParts::FitLaserRange(bt::Entity& range) const {
  bt::Entity* marker = LaserRangeMarker(range);
  range.AddBehaviour<DestroyBonusCollider>()->_indicator = marker;
}

// Speed, size and destroy go through AddOrExtend, while every key adds a KeyBonus of its own. With
// no pick-up entity the key's TakeIndicator gets null.
void BoosterParts::Take(BonusType bonus, bt::Entity& root, bt::Entity* pickUp, bool isPlayer) const {
  switch (bonus) {
    case BonusType::speed: TimedBonus::AddOrExtend<SpeedBonus>(root); break;
    case BonusType::size: TimedBonus::AddOrExtend<SizeBonus>(root); break;
    case BonusType::key:
      root.AddBehaviour<KeyBonus>()->TakeIndicator(pickUp ? pickUp->GetBehaviour<Bonus>() : nullptr, isPlayer);
      break;
    case BonusType::destroy: TimedBonus::AddOrExtend<DestroyBonus>(root); break;
  }
}

void BoosterParts::Protect(bt::Entity& root, Player_ColliderManager* counts) const {
  root.AddBehaviour<GodModeBonus>();
  // Counted under the same key that BoosterReport::AddTo looks up; with null counts the saucer is
  // still protected, but nothing is recorded.
  if (counts) ++counts->BoostersByKind[BoosterReport::kProtection];
}
