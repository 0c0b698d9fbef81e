// The round's own report: one JSON line per round, made from what the round's controllers
// know (seed, time, the saucer's size level, score and kills, gems, result and place), what it
// paid (XP gained, the player's level and XP after it, the gem balance), the screens asked
// for during the round, in order, and the screens and windows shown since the last line. The
// line is given out once, when the next round is asked for, or when the run ends first (Emit).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "core/GameUIState.h"

class RoundReport : public bt::Behaviour {
 public:
  /// The report of the round being played, or nullptr.
  static RoundReport* Instance() { return s_instance; }
  /// Every round's line, once per round.
  static inline bt::Action<const std::string&> OnReport;

  /// The line as it stands now.
  std::string Line() const;
  /// Gives the line out, the first time only.
  void Emit();
  bool Emitted() const { return m_emitted; }
  const std::vector<std::string>& UIRequests() const { return m_ui; }
  /// XP earned since the round's scene loaded, across level-ups.
  int XpGained() const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Record(GameUIState state);

  std::vector<std::string> m_ui;
  double m_startTime = 0.0;
  int m_startLevel = 0;
  int m_startXp = 0;
  int m_gems = -1;  // the round's gems as settled at its end; -1 until then
  bool m_emitted = false;
  bool m_subscribed = false;
  static inline RoundReport* s_instance = nullptr;
};
