/*
 * Flips a direction flag when world z passes either limit, then steps along the entity's own
 * forward axis.
 */
#include "world/MoveMe.h"

#include "platform/core/Entity.h"

namespace {
constexpr float kTurnBackBelowZ = -260.0f;
}

void MoveMe::Update() {
  bt::Entity& self = GetEntity();
  float z = self.Position().z;
  if (forwarding && z > 0.0f) forwarding = false;
  else if (!forwarding && z < kTurnBackBelowZ) forwarding = true;
  self.Translate(self.Forward() * (forwarding ? delta : -delta));
}
