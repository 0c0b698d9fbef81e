// The round clock of the HUD: the time left as m:ss, in the end colour for the last seconds,
// frozen once a value of one second or less has been shown.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"

namespace bt {
class Text;
}
class GameController;

class UI_RoundTimer : public bt::Behaviour {
 public:
  /// From this many seconds left the clock shows in EndColor.
  static constexpr float kEndSeconds = 6.0f;
  /// The last value the clock shows is at or below this [s].
  static constexpr float kLastSecond = 1.0f;

  bt::Color StandartColor = bt::Color::White();
  bt::Color EndColor = bt::Color(1.0f, 0.3f, 0.25f, 1.0f);
  bt::Ref<bt::Text> text;

  /// Whole minutes, then the whole seconds in two digits: 75.8 -> "1:15", 9.5 -> "0:09".
  static std::string Format(float secondsLeft);

  void TimeChange(float secondsLeft);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen(bool on);

  bt::Ref<GameController> m_round;
  bool m_started = false;
  bool m_done = false;
};
