// Stay: the bot keeps to what it was doing for a random short time (its agent keeps any
// destination it still has), then moves on to its success follow-up.
#pragma once

#include "bots/BaseActivity.h"

class BotStayActivity : public BaseActivity {
 public:
  /// [s]
  float m_minStayTime = 0.5f;
  float m_maxStayTime = 1.0f;
  float stayTimer = 0.0f;

  void SetStay();
  void Stay();

 protected:
  ActivityTypes Kind() const override { return ActivityTypes::stay; }
  void Begin() override { SetStay(); }
  void Step() override { Stay(); }
};
