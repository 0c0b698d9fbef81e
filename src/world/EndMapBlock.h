// A low wall along a chunk's border. Where two chunks meet, their walls touch in the first
// moments after the build and remove each other; at the town's rim they stay as static walls.
#pragma once

#include "platform/core/Behaviour.h"

class EndMapBlock : public bt::Behaviour {
 public:
  void OnStart() override;
  void Update() override;
  void OnCollisionEnter(const bt::Collision& collision) override;

 private:
  /// True when another wall's box reaches into this one's.
  bool OverlapsAnotherBlock();
  bt::Routine Settle();
};
