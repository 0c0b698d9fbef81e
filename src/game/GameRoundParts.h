// The subsystems' side of the round controller (see core/RoundParts.h): the map set's round
// length, the bot spawner with the leaderboard and name tags it starts, the advertisement
// manager's revive video, the booster pickups' indicators and the saucer's skin model. It
// holds no state; the scene assembly hands the one instance to the controller.
#pragma once

#include "core/RoundParts.h"

class GameRoundParts final : public RoundParts {
 public:
  static const GameRoundParts& Instance();

  float RoundLength() const override;
  void SpawnRivals(GameController& round) const override;
  bool ReviveVideoReady() const override;
  void ShowIndicator(bt::Entity& bonus, bool shown) const override;
  void RemoveSkinModel(bt::Entity& player) const override;
};
