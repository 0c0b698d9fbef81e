// Carried by everything a saucer can abduct (people, cars, trees, buildings, gems, keys,
// boosters, saucers): its kind, its size level (mass) and whether it is being abducted.
#pragma once

#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "data/AbductedItemType.h"

namespace bt {
class Collider;
class Entity;
}  // namespace bt

class AbductedItem : public bt::Behaviour {
 public:
  AbductedItem() = default;
  AbductedItem(AbductedItemType type, int mass) : _mass(mass), _abductedType(type) {}

  int Mass() const { return _mass; }
  void SetMass(int mass) { _mass = mass; }
  AbductedItemType AbductedType() const { return _abductedType; }
  bool IsAbducted() const { return _IsAbducted; }
  /// The kind is a saucer (the player's or a bot's).
  static bool IsSaucer(AbductedItemType t) { return t == AbductedItemType::player || t == AbductedItemType::bot; }
  bool IsSaucer() const { return IsSaucer(_abductedType); }
  /// `part` or one of its ancestors is a saucer: the saucer's body, beam or any other child.
  static bool OfSaucer(const bt::Entity& part);
  void SetIsAbducted(bool abducted) { _IsAbducted = abducted; }

  /// Starts this item's abduction: the flash begins (AbductedChange), every collider of the
  /// item turns into a trigger volume and the item is marked as abducted.
  void Abduct();

  void OnStart() override;

  std::vector<bt::Ref<bt::Collider>> Colliders;
  bt::Action<> AbductedChange;

 private:
  void GatherColliders();

  int _mass = 1;
  AbductedItemType _abductedType = AbductedItemType::simple;
  bool _IsAbducted = false;
  bool _collidersGathered = false;
};
