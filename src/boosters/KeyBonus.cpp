/*
 * Re-parents a key pick-up's pointer to this saucer's root and takes over the reference to it.
 */
#include "boosters/KeyBonus.h"

void KeyBonus::TakeIndicator(Bonus* pickUp, bool byPlayer) {
  BonusUIIndicator* pointer = pickUp ? pickUp->Indicator.Get() : nullptr;
  if (!pointer) return;
  bt::Entity& holder = pointer->GetEntity();
  holder.SetParent(&GetEntity().Root(), false);
  holder.SetLocalPosition(bt::Vector3::Zero());
  holder.SetLocalRotation(bt::Quaternion::Identity());
  holder.SetLocalScale(bt::Vector3::One());
  // The pick-up lets go here, so the two never share the pointer.
  pickUp->Indicator.Reset();
  Indicator = pointer;
  if (byPlayer) pointer->Hide();
}
