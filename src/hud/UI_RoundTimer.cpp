/*
 * Follows the round controller's RoundTimeChange and writes each value as clock text. The first
 * subscription waits for OnStart; after that, enabling and disabling switch it, with m_round
 * doubling as the mark of being subscribed, until m_done closes it for good.
 */
#include "hud/UI_RoundTimer.h"

#include <cmath>

#include "core/GameController.h"
#include "platform/ui/Text.h"

std::string UI_RoundTimer::Format(float secondsLeft) {
  // Fractions are cut, not rounded, and zero or less gives "0:00": 125.9 becomes 125, then "2:05".
  const int s = secondsLeft > 0.0f ? static_cast<int>(std::trunc(secondsLeft)) : 0;
  const int seconds = s % 60;
  return std::to_string(s / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void UI_RoundTimer::OnStart() {
  if (bt::Text* label = text.Get()) label->SetColor(StandartColor);
  m_started = true;
  Listen(true);
}

void UI_RoundTimer::OnEnable() {
  if (m_started) Listen(true);
}

void UI_RoundTimer::OnDisable() { Listen(false); }

void UI_RoundTimer::Listen(bool on) {
  if (!on) {
    if (GameController* round = m_round.Get()) round->RoundTimeChange.Unsubscribe(this, &UI_RoundTimer::TimeChange);
    m_round.Reset();
    return;
  }
  if (m_round || m_done) return;
  m_round = GameController::Instance();
  if (GameController* round = m_round.Get()) round->RoundTimeChange.Subscribe(this, &UI_RoundTimer::TimeChange);
}

void UI_RoundTimer::TimeChange(float secondsLeft) {
  // Ending the subscription does not skip the write below: a value of 0.4 is still shown, as
  // "0:00", and stays.
  if (secondsLeft <= kLastSecond) {
    Listen(false);
    m_done = true;
  }
  bt::Text* label = text.Get();
  if (!label) return;
  label->SetText(Format(secondsLeft));
  if (secondsLeft <= kEndSeconds) label->SetColor(EndColor);
}
