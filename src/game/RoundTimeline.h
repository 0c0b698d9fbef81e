// The round's course for its result line: the player's size level and score sampled every
// kStepSeconds of round time from the round's start, how often the player's saucer was
// abducted, the map set and the bots' difficulty row the round was played on, and the rank
// the player holds after it.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"

class RoundTimeline : public bt::Behaviour {
 public:
  /// Round time between two samples [s].
  static constexpr float kStepSeconds = 10.0f;
  static RoundTimeline* Instance() { return s_instance; }

  /// Adds "map_level", "difficulty", "deaths", "step_s", "size_by_time", "score_by_time" and
  /// "rank" for the current round (empty samples and the stored values without a round).
  static void AddTo(nlohmann::ordered_json& line);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SelfUpdate();
  void PlayerWasEated() { ++m_deaths; }

  std::vector<int> m_sizes;
  std::vector<int> m_scores;
  int m_difficulty = 0;
  int m_deaths = 0;
  bool m_subscribed = false;
  static inline RoundTimeline* s_instance = nullptr;
};
