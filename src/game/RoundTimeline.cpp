#include "game/RoundTimeline.h"

#include <algorithm>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "ufo/Player_ColliderManager.h"
#include "ufo/Player_Input.h"
#include "world/Chunks_Generator.h"

void RoundTimeline::OnCreate() {
  s_instance = this;
  // The row the bots are drawn from; the round's end may move the stored one.
  m_difficulty = Ravelin::CustomPrefs::Get(PrefKeys::Difficulty);
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdate.Subscribe(this, &RoundTimeline::SelfUpdate);
    hub->OnPlayerWasEatedAction.Subscribe(this, &RoundTimeline::PlayerWasEated);
    m_subscribed = true;
  }
}

void RoundTimeline::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) {
      hub->OnUpdate.Unsubscribe(this, &RoundTimeline::SelfUpdate);
      hub->OnPlayerWasEatedAction.Unsubscribe(this, &RoundTimeline::PlayerWasEated);
    }
  if (s_instance == this) s_instance = nullptr;
}

void RoundTimeline::SelfUpdate() {
  GameController* round = GameController::Instance();
  if (!round || !round->IsGameStarted() || round->IsGameFinished()) return;
  Player_Input* input = Player_Input::Instance();
  Player_ColliderManager* cm = input ? input->GetEntity().GetBehaviour<Player_ColliderManager>() : nullptr;
  if (!cm) return;
  // Round time counts down from the map's length and stands still while the round is paused.
  const float elapsed = round->RoundTimeStart - round->RoundTime();
  // Room for the whole round at its first step, so that later steps only write.
  if (m_sizes.empty()) {
    const size_t steps = static_cast<size_t>(std::max(0.0f, round->RoundTimeStart) / kStepSeconds) + 2;
    m_sizes.reserve(steps);
    m_scores.reserve(steps);
  }
  while (elapsed >= kStepSeconds * static_cast<float>(m_sizes.size())) {
    m_sizes.push_back(cm->Mass);
    m_scores.push_back(cm->Score());
  }
}

void RoundTimeline::AddTo(nlohmann::ordered_json& line) {
  const RoundTimeline* timeline = Instance();
  line["map_level"] = Chunks_Generator::ChunksSet.Level;
  line["difficulty"] = timeline ? timeline->m_difficulty : Ravelin::CustomPrefs::Get(PrefKeys::Difficulty);
  line["deaths"] = timeline ? timeline->m_deaths : 0;
  line["step_s"] = kStepSeconds;
  line["size_by_time"] = timeline ? timeline->m_sizes : std::vector<int>{};
  line["score_by_time"] = timeline ? timeline->m_scores : std::vector<int>{};
  GameManager* manager = GameManager::Instance();
  const Rank* rank = manager ? manager->CurRank : nullptr;
  line["rank"] = rank ? rank->Name : "";
}
