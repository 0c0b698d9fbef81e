// A saucer's size and score: growth points from abductions fill a bar towards the next size
// level; a full bar raises the level, and a one-second routine blends the saucer's size,
// flight height and (for the player) the camera's pull-back to the new level. Announces the
// saucer to the leaderboard and shows the player's score pop-ups.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "data/AbductedItemType.h"

namespace bt {
class ParticleSystem;
}
class CollectAnoncer;
class Player_Move;
class UFO_Database;

class Player_ColliderManager : public bt::Behaviour {
 public:
  /// Seconds during which further points are gathered into the next pop-up.
  static constexpr float kAnoncerPause = 0.5f;
  /// Seconds of the resize blend after a level change.
  static constexpr float kGrowTime = 1.0f;

  explicit Player_ColliderManager(const UFO_Database* data = nullptr, int mass = 1) : Mass(mass), Data(data) {}

  int Mass = 1;
  int MassMax = 10;
  int AddingScore = 0;
  const UFO_Database* Data = nullptr;
  bt::Template CollectAnoncer;
  /// The burst shown around the player's saucer at each level gained; none on bots.
  bt::Ref<bt::ParticleSystem> LevelUpBurst;
  int Kills = 0;
  /// Lifts this saucer's beam completed in the round, indexed by kind of item (0: none yet).
  std::array<int, kAbductedItemTypeCount> LiftedByKind{};
  /// Booster effects this saucer gained in the round (pick-ups and the revive protection), by kind.
  std::map<std::string, int> BoostersByKind;
  /// Buildings this saucer's laser destroyed in the round.
  int LaserBuildings = 0;
  int ScoreStart = 0;
  bool ScoreAnoncerCanShow = true;

  float GrowProgress() const { return m_growProgress; }
  float GrowProgressTarget() const { return m_growProgressTarget; }
  int Score() const { return m_score; }
  bool IsBot() const { return _isBot; }
  Player_Move* PM() const { return m_pm.Get(); }

  /// Adds growth points (and score); ignored while this behaviour is disabled.
  void Grow(float points);
  /// Adds (active) or removes `size` levels for the time of a size booster. What can abduct
  /// this saucer (its AbductedItem mass) and its growth bar do not change.
  void Grow(bool active, int size);
  /// Blends size, flight height and camera scale from one level's values to another's.
  bt::Routine Growing(float timer, int prevMass, int nextMass);

  void OnStart() override;
  void OnDestroy() override;

  void StopShowAnoncer();

 private:
  void ShowAnoncer();
  /// A pop-up of the pool that is not showing, made when every one is.
  ::CollectAnoncer* FreeAnoncer();
  void SyncItemMass();

  float m_growProgress = 0.0f;
  float m_growProgressTarget = 0.0f;
  int m_score = 0;
  bool _isBot = false;
  bt::Ref<Player_Move> m_pm;
  bool m_subscribed = false;
  // Score pop-ups made so far; one that has gone (switched off) shows the next score.
  std::vector<bt::Ref<::CollectAnoncer>> m_anoncers;
};
