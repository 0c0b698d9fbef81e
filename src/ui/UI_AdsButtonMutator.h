// An advertisement button that shows a waiting look while no advertisement is ready: pressed
// then, it shows a spinner and counts `_timeForChecking` seconds down, and takes its ready look
// as soon as an advertisement is ready or the count ends.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Entity;
class Text;
}  // namespace bt

class UI_AdsButtonMutator : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _mutableButton;
  bt::Ref<bt::Entity> _forAdsReady;
  bool _hideAdsReadyObject = false;
  bt::Ref<bt::Entity> _forNoAds;
  bt::Ref<bt::Entity> _objectForRotate;
  float _rotateSpeed = 0.0f;
  bt::Ref<bt::Text> _timer;
  /// Seconds of waiting after a press with no advertisement ready.
  float _timeForChecking = 5.0f;
  /// Bind SetMutable to the button's click when first started.
  bool _autoConnect = true;

  void OnStart() override;
  void OnDestroy() override;

  /// Starts the waiting look, unless an advertisement is ready or a wait is running.
  void SetMutable();
  /// Ends all waiting, shows the ready look and removes this behaviour.
  void DisableMe();

  bool Waiting() const { return _cliced; }
  float TimeLeft() const { return _time; }

 private:
  void CheckAndSetButton();
  void SetButtonsState(bool ready);
  void Unsubscribe();
  bt::Routine Countdown();
  void ShowTime();
  static bool AdReady();

  bool _cliced = false;
  bool _waited = false;
  float _time = 0.0f;
  bool m_subscribed = false;
  bt::RoutineId m_countdown = bt::kNoRoutine;
};
