/*
 * Switches a bot on and off and feeds its record. ActivateBot readies the agent and enters the
 * start activity; the end of the game leads to DeactivateBot. In between, each hub tick runs the
 * checks, which may switch the activity, and then copies the saucer's counters into the record.
 */
#include "bots/BotDecisionHandler.h"

#include "bots/BotRecord.h"
#include "bots/GlobalDataManager.h"
#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/nav/NavAgent.h"
#include "ufo/Player_ColliderManager.h"
#include "world/AbductedItem.h"

void BotDecisionHandler::OnEnable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Subscribe(this, &BotDecisionHandler::SelfUpdate);
}

void BotDecisionHandler::OnDisable() {
  if (auto* hub = EventManager::Instance()) hub->OnUpdate.Unsubscribe(this, &BotDecisionHandler::SelfUpdate);
}

void BotDecisionHandler::OnStart() {
  if (auto* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Subscribe(this, &BotDecisionHandler::DeactivateBot);
    m_subscribedEnd = true;
  }
}

void BotDecisionHandler::OnDestroy() {
  if (!m_subscribedEnd) return;
  if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Unsubscribe(this, &BotDecisionHandler::DeactivateBot);
}

void BotDecisionHandler::ActivateBot() {
  // Stats are updated on the first activation only; later ones keep them.
  if (!isSet) {
    if (GlobalDataManager* data = myDataManager.Get()) data->UpdateStats();
    isSet = true;
  }
  if (bt::NavAgent* agent = myAgent.Get()) {
    agent->SetEnabled(true);
    // The bot stands still until an activity sets a speed, as the chase does on its start.
    agent->SetSpeed(0.0f);
  }
  m_active = true;
  SwitchState(m_startActvity);
}

void BotDecisionHandler::DeactivateBot() {
  SwitchState(ActivityTypes::inactive);
  if (bt::NavAgent* agent = myAgent.Get()) {
    agent->SetSpeed(0.0f);
    agent->SetEnabled(false);
  }
  m_active = false;
  if (Record) Record->StopObserving();
}

void BotDecisionHandler::SelfUpdate() {
  RunChecks(GetTime().DeltaTime());
  Observe();
}

void BotDecisionHandler::Observe() {
  if (!Record) return;
  bt::Entity* root = myAbduction ? &myAbduction->GetEntity() : nullptr;
  if (!root) return;
  if (auto* cm = root->GetBehaviour<Player_ColliderManager>()) {
    Record->sizeLevel = cm->Mass;
    Record->score = cm->Score();
    // Zero counts are skipped, so they never wipe a number already recorded.
    for (size_t kind = 0; kind < cm->LiftedByKind.size(); ++kind)
      if (cm->LiftedByKind[kind] > 0 && kind < Record->lifted.size()) Record->lifted[kind] = cm->LiftedByKind[kind];
    // Kills are the lifted saucers: 2 bots and 1 player make 3.
    Record->kills = Record->lifted[static_cast<size_t>(AbductedItemType::bot)] +
                    Record->lifted[static_cast<size_t>(AbductedItemType::player)];
    // Summed afresh on each tick; adding to the old total would count the same boosters again.
    Record->boosters = 0;
    for (const auto& [kind, n] : cm->BoostersByKind) Record->boosters += n;
  }
  // Position and activity are observed only while the bot is active and not abducted, whereas the
  // counters above are copied regardless.
  if (m_active && !myAbduction->IsAbducted())
    Record->Observe(root->Position(), static_cast<int>(_currentActivity), GetTime().DeltaTime());
}
