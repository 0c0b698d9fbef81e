// The tournament's single instance in the game scene. The series state itself lives in the
// player state ("TournamentState", "TournamentProgress"); this holds none.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace bt {
class Scene;
}

class TournamentManager : public bt::Behaviour {
 public:
  static TournamentManager* Instance() { return s_instance; }

  void OnCreate() override;
  void OnDestroy() override;

  /// Gems for a series of `wins` wins out of `rewardsForPlaces` ([0] five, [1] four, [2] three
  /// wins); 0 below three wins.
  static int RewardForWins(int wins, const std::vector<int>& rewardsForPlaces);

 private:
  static inline TournamentManager* s_instance = nullptr;
};

namespace TournamentTemplates {
/// The scene's tournament manager on its own entity.
TournamentManager* AddManager(bt::Scene& scene);
}  // namespace TournamentTemplates
