// The base of a bot's activities. An activity attaches itself to the AI graph's state of its
// kind: its start step runs when the state is entered, its per-frame step while the state is
// current, and it ends by switching to its success or failure follow-up.
#pragma once

#include "data/ActivityTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class NavAgent;
}
class ActivityState;
class BotDecisionHandler;
class GlobalDataManager;

class BaseActivity : public bt::Behaviour {
 public:
  ActivityTypes m_OnSuccessActivity = ActivityTypes::walk;
  ActivityTypes m_OnFailActivity = ActivityTypes::walk;
  /// Set by PauseActivity; no activity reads it.
  bool isStopped = false;
  int ActivityID = 0;
  bt::Ref<GlobalDataManager> myDataManager;
  bt::Ref<ActivityState> myActivityState;
  bt::Ref<BotDecisionHandler> myDecisionHandler;
  bt::Ref<bt::NavAgent> myAgent;
  /// Seconds without progress after which a chase, hunt or retreat gives up.
  float m_stallTime = 2.0f;

  virtual void SetComponents();
  virtual void PauseActivity(bool paused) { isStopped = paused; }

  void OnStart() override;
  void OnDestroy() override;

 protected:
  /// The kind of state this activity attaches to.
  virtual ActivityTypes Kind() const = 0;
  /// Its steps; Stop is called only where the activity has one.
  virtual void Begin() = 0;
  virtual void Step() = 0;
  virtual void Stop() {}
  virtual bool HasStop() const { return false; }

  void Succeed();
  void Fail();
  /// Records the activity's kind (or `as`) as the bot's current activity.
  void MarkStarted(ActivityTypes as);
  void MarkStarted() { MarkStarted(Kind()); }
  /// The bot's root entity (its saucer), or this entity without a data manager.
  bt::Entity& Saucer() const;
  /// Heads the agent for `target`. Within one run of the activity a path is planned again
  /// only when the target has moved off the destination by more than `slack`, since a path
  /// to nearly the same point is nearly the same path.
  void Head(bt::Vector3 target, float slack);
  /// Starts watching for progress, `measure` being what progress changes (a distance).
  void WatchProgress(float measure);
  /// True once `measure` has neither fallen (closing in) nor, with `away`, risen (getting
  /// away) by half a unit for m_stallTime.
  bool Stalled(float measure, bool away = false);

 private:
  bool m_subscribed = false;
  bool m_headed = false;
  float m_best = 0.0f;
  float m_stalled = 0.0f;
};
