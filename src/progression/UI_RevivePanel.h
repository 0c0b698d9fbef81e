// The revive offer: when the player's saucer is abducted and a rewarded advertisement is
// ready, a panel pauses the round and counts down in real time; a watched advertisement brings
// the saucer back and the round goes on, while skipping, a failed or closed advertisement or
// the end of the countdown ends the round as lost. The result is acted on once the
// advertisement has left the screen (a rewarded video's reward can come before its close), so
// the round never runs under an open advertisement. A result that arrives after the panel
// closed or the round ended changes nothing.
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
}  // namespace bt

class UI_RevivePanel : public bt::Behaviour {
 public:
  /// Game seconds after a revive press until the skip button takes presses again.
  static constexpr float kSkipUnlockDelay = 3.0f;

  bt::Ref<bt::Button> _reviveButton;
  bt::Ref<bt::Button> _skipReviveButton;
  /// Fill shows the share of the countdown left (1 = full).
  bt::Ref<bt::UIImage> _timeIndicator;
  /// The whole seconds left.
  bt::Ref<bt::Text> _timerText;
  /// Length of the countdown [s of real time].
  float _timeToHidePanel = 5.0f;

  bool IsOpen() const { return m_open; }

  void ShowRevivePanel();
  void Revive();
  void SkipRevive();
  void SetActiveButtons();

  /// The countdown's label for `secondsLeft`: rounded to the nearest whole second, halves to
  /// the even neighbour (4.5 -> 4, 3.5 -> 4), never below 0.
  static int SecondsShown(float secondsLeft);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  bt::Routine Countdown();
  bt::Routine AfterTheAdvertisement(uint64_t request, bool isWatched);
  void OnVideoFinished(uint64_t request, bool isWatched);
  void Close();
  void SetButtons(bool interactable);

  bt::RoutineId m_countdown = bt::kNoRoutine;
  uint64_t m_request = 0;
  bool m_open = false;
  bool m_subscribed = false;
};
