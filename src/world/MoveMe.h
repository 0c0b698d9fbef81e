// Shuttles a prop back and forth along its own forward axis between world z 0 and -260, a
// fixed step per frame (a ferry, a train).
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class MoveMe : public bt::Behaviour {
 public:
  bool forwarding = true;
  /// [units: world units per frame]
  float delta = 0.5f;

  MoveMe() { RequestTicks(bt::kTickUpdate); }
  void Update() override;
};
