// A bot's shared data: its difficulty and the tuning that follows from it (speed, hunt time,
// search radii that grow with the bot's size), its current and last target, and the hover
// height of its navigation agent. Checks and activities read it.
#pragma once

#include "bots/BotDifficulty.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
class Entity;
class NavAgent;
}  // namespace bt
class AbductedItem;
class BotDecisionHandler;
class Bots_Database;
class Player_Move;
class UFO_Database;

class GlobalDataManager : public bt::Behaviour {
 public:
  const UFO_Database* m_baseUFOdatabase = nullptr;
  const Bots_Database* m_botDatabase = nullptr;
  bt::Ref<bt::Animator> m_AiAnimator;
  bt::Ref<BotDecisionHandler> m_BotDesicionHandler;
  /// Seconds before a target given up on may be hunted again.
  float m_resetTargetTime = 4.0f;
  bt::Ref<bt::Entity> myRootTransform;
  bt::Ref<bt::NavAgent> myAgent;
  bt::Ref<Player_Move> myPlayer;
  BotDifficulty MyBotDifficulty = BotDifficulty::Easy;
  bt::Ref<AbductedItem> CurrentTarget;
  bt::Ref<AbductedItem> LastTarget;
  /// Step of a walk and least distance of a walk goal [world units].
  float SampleRadius = 3.0f;
  /// Navigation speed of the activities [world units / s].
  float Speed = 5.0f;
  /// [s]
  float HuntTime = 8.0f;
  float _foodDetectRadius = 0.0f;
  float _playerDetectRadius = 0.0f;
  float _powerUpDetectRadius = 0.0f;
  float _retreatDetectRadius = 0.0f;
  float _retreatDistance = 0.0f;
  bt::RoutineId myRoutine = bt::kNoRoutine;

  // The base radii times the x scale of the bot's root [world units].
  float FoodDetectRadius() const { return _foodDetectRadius * Scale(); }
  float PlayerDetectRadius() const { return _playerDetectRadius * Scale(); }
  float PowerUpDetectRadius() const { return _powerUpDetectRadius * Scale(); }
  float RetreatDetectRadius() const { return _retreatDetectRadius * Scale(); }
  float RetreatDistance() const { return _retreatDistance * Scale(); }

  /// Applies the difficulty's row of the bots' tuning.
  void UpdateStats();
  /// After m_resetTargetTime, forgets `target` as the last target (if it still is).
  void ResetLastTarget(AbductedItem* target);
  /// Keeps the agent at the saucer's flight height.
  void UpdateOffset();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  float Scale() const;
  bt::Routine ForgetLastTarget(bt::Ref<AbductedItem> target);
  bool m_subscribed = false;
};
