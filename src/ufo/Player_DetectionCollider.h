// A bot saucer's sense of what is near: a trigger volume that reports abductable items coming
// into and leaving its range. The player's saucer does not keep one.
#pragma once

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"

class AbductedItem;

class Player_DetectionCollider : public bt::Behaviour {
 public:
  bt::Action<AbductedItem*> DetectionTriggerEnter;
  bt::Action<AbductedItem*> DetectionTriggerExit;

  void OnCreate() override;
  void OnTriggerEnter(bt::Collider& other) override;
  void OnTriggerExit(bt::Collider& other) override;
};
