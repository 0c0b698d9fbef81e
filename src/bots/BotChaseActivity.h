// Chase: the bot flies to its target and follows it until the target is being abducted (by
// it or anyone: success) or is gone (failure). A chase that does not close in for a while is
// given up: the target counts as failed and is left alone for a time.
#pragma once

#include "bots/BaseActivity.h"
#include "platform/core/Math.h"

class AbductedItem;

class BotChaseActivity : public BaseActivity {
 public:
  bt::Ref<AbductedItem> myTarget;

  void StartChase();
  void Chasing();

 protected:
  ActivityTypes Kind() const override { return ActivityTypes::chase; }
  void Begin() override { StartChase(); }
  void Step() override { Chasing(); }
};
