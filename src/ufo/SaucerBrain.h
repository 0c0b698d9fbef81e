// What a saucer asks of the decision maker that flies it, which lives above the saucer (a bot's
// is bots/BotDecisionHandler): start deciding once the saucer may fly, stop while a beam lifts
// it. The player's saucer has none.
#pragma once

class SaucerBrain {
 public:
  virtual void ActivateBot() = 0;
  virtual void DeactivateBot() = 0;

 protected:
  ~SaucerBrain() = default;
};
