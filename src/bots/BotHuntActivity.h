// Hunt: the bot goes after a smaller saucer for at most its hunt time. The hunt fails when
// the time runs out, or the target is gone, being abducted or no longer smaller; a target
// that got away may be hunted again after a while. A hunt that stops closing in (the target
// out of the beam's reach) fails too.
#pragma once

#include "bots/BaseActivity.h"

class AbductedItem;

class BotHuntActivity : public BaseActivity {
 public:
  bt::Ref<AbductedItem> myTarget;
  float huntTimer = 0.0f;

  void StartHunt();
  void Hunting();
  void StopHunting();

 protected:
  ActivityTypes Kind() const override { return ActivityTypes::hunt; }
  void Begin() override { StartHunt(); }
  void Step() override { Hunting(); }
  void Stop() override { StopHunting(); }
  bool HasStop() const override { return true; }
};
