// Retreat: the bot flies straight away from a larger saucer until it is far enough (or the
// threat is gone, being abducted or no longer larger), steering its agent by velocity.
#pragma once

#include "bots/BaseActivity.h"

class AbductedItem;

class BotRetreatActivity : public BaseActivity {
 public:
  bt::Ref<AbductedItem> myFear;
  /// Not read.
  float stackTimer = 0.0f;

  void StartEscape();
  void Escape();

 protected:
  ActivityTypes Kind() const override { return ActivityTypes::retreat; }
  void Begin() override { StartEscape(); }
  void Step() override { Escape(); }
};
