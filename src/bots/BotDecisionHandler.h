// A bot's decision maker: activated once its saucer may fly in a running round (the
// difficulty is applied the first time and the start activity entered), deactivated when it
// is being abducted or the round ends. Every frame tick it asks its checks.
#pragma once

#include <memory>

#include "bots/DecisionHandler.h"
#include "ufo/SaucerBrain.h"

struct BotRecord;

class BotDecisionHandler : public DecisionHandler, public SaucerBrain {
 public:
  /// The activity entered when the bot is activated.
  ActivityTypes m_startActvity = ActivityTypes::walk;
  bool isSet = false;
  /// Where the round's report reads this bot's play; may be empty.
  std::shared_ptr<BotRecord> Record;

  void ActivateBot() override;
  void DeactivateBot() override;
  /// Activated and not deactivated since.
  bool IsActive() const { return m_active; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;

  void SelfUpdate();

 private:
  void Observe();

  bool m_active = false;
  bool m_subscribedEnd = false;
};
