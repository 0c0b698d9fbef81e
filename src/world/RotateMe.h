// Tumbles a prop around the centre of its models: 10 degrees per second about the world up
// axis and 15 about the world forward axis.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class RotateMe : public bt::Behaviour {
 public:
  bt::Vector3 center_to_ratate;

  RotateMe() { RequestTicks(bt::kTickUpdate); }
  void OnStart() override;
  void Update() override;
};
