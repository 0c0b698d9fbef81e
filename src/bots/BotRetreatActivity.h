// Retreat: the bot flies straight away from a larger saucer until it is far enough (or the
// threat is gone, being abducted or no longer larger), steering its agent by velocity. A bot
// that stops getting anywhere (cornered at the edge) fails and walks off another way.
#pragma once

#include "bots/BaseActivity.h"
#include "platform/core/Math.h"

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

 private:
  bt::Vector3 m_from;
};
