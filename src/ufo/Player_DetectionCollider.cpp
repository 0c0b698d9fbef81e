/*
 * Turns trigger contacts into enter and exit events for abductable items, ignoring contacts with
 * other detection volumes.
 */
#include "ufo/Player_DetectionCollider.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "ufo/Player_Input.h"
#include "world/AbductedItem.h"

void Player_DetectionCollider::OnCreate() {
  if (GetEntity().GetBehaviourInParent<Player_Input>()) GetScene().Destroy(&GetEntity());
}

void Player_DetectionCollider::OnTriggerEnter(bt::Collider& other) {
  if (other.GetEntity().CompareTag("DetectionCollider")) return;
  if (auto* item = other.GetEntity().GetBehaviour<AbductedItem>(); item && !item->IsAbducted())
    DetectionTriggerEnter.Raise(item);
}

void Player_DetectionCollider::OnTriggerExit(bt::Collider& other) {
  if (other.GetEntity().CompareTag("DetectionCollider")) return;
  // No abducted check here, unlike on entry: an item abducted while inside the range is still
  // reported when it leaves.
  if (auto* item = other.GetEntity().GetBehaviour<AbductedItem>()) DetectionTriggerExit.Raise(item);
}
