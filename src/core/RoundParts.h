// What the round controller asks of the subsystems above the core: the length of the map being
// played, the rivals with their live leaderboard and name tags, whether a revive video is
// ready, a pooled booster's indicator and the model of the skin the saucer wears. Declared
// here and implemented by the composition root (game/GameRoundParts), which hands its one
// instance to the controller it builds. A controller without it keeps the length it is given
// and plays without rivals, revive, indicators or a skin change of its model.
#pragma once

namespace bt {
class Entity;
}
class GameController;

class RoundParts {
 public:
  /// Length of a round on the map being played [s].
  virtual float RoundLength() const = 0;
  /// Spawns the round's rivals; once they are placed, starts the live leaderboard and the name
  /// tags of `round`.
  virtual void SpawnRivals(GameController& round) const = 0;
  /// A revive video can be shown now.
  virtual bool ReviveVideoReady() const = 0;
  /// Shows or hides the indicator of the pooled booster pickup `bonus`.
  virtual void ShowIndicator(bt::Entity& bonus, bool shown) const = 0;
  /// Destroys the skin model that the saucer `player` wears, if it wears one.
  virtual void RemoveSkinModel(bt::Entity& player) const = 0;

 protected:
  ~RoundParts() = default;
};
