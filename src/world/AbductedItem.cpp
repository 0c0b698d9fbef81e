/*
 * Turns an item's colliders into triggers when it is abducted, from a list gathered by OnStart or,
 * before that has run, by Abduct.
 */
#include "world/AbductedItem.h"

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

void AbductedItem::OnStart() { GatherColliders(); }

bool AbductedItem::OfSaucer(const bt::Entity& part) {
  // Climbs from the part itself to the root; an item of another kind on the way does not end the
  // search.
  for (const bt::Entity* e = &part; e; e = e->Parent())
    if (const AbductedItem* item = e->GetBehaviour<AbductedItem>(); item && item->IsSaucer()) return true;
  return false;
}

void AbductedItem::GatherColliders() {
  // OnStart gathers again after an early Abduct, which would otherwise list each collider twice.
  Colliders.clear();
  for (bt::Collider* c : GetEntity().GetBehavioursInChildren<bt::Collider>(true)) Colliders.emplace_back(c);
  _collidersGathered = true;
}

void AbductedItem::Abduct() {
  AbductedChange.Raise();
  // An item abducted in the frame it was made has not started yet: gather now.
  if (!_collidersGathered) GatherColliders();
  for (auto& c : Colliders)
    if (c) c->SetIsTrigger(true);
  _IsAbducted = true;
}
