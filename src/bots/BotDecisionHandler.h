// A bot's decision maker. So far the two calls the saucer makes: the hand-over when the bot may
// fly and the stop when it is being abducted or the round ends; the decisions themselves come
// with the bots.
#pragma once

#include "platform/core/Behaviour.h"

class BotDecisionHandler : public bt::Behaviour {
 public:
  virtual void ActivateBot() { m_active = true; }
  virtual void DeactivateBot() { m_active = false; }
  bool IsActive() const { return m_active; }

 private:
  bool m_active = false;
};
