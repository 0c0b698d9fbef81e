// The hidden debug panel: shown only when the stored player name is today's unlock name (the
// day of the month followed by the eight-letter unlock word of the settings), checked when the
// panel is created with the menu. Its buttons add 100 XP and play a rewarded video; Escape
// during a round cuts the round to 2 s. Locked, the panel and its buttons go at once.
#pragma once

#include <optional>
#include <string>

#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/EscapeKeyOwner.h"

enum class GameUIState;

class Cheat : public EscapeKeyOwner {
 public:
  /// The unlock word of this run (setting "debug_unlock_word"); set before the panel is created.
  static inline std::string UnlockWord;

  bt::Ref<bt::Button> _add100;
  bt::Ref<bt::Button> _showReward;
  bt::Ref<bt::Text> _curXp;
  /// The panel's holder (the test buttons besides the two above); gone with them when locked.
  bt::Ref<bt::Entity> _panel;

  /// True for a word of exactly eight lower-case letters a-z.
  static bool ValidWord(const std::string& word);
  /// Day of the month (no leading zero) + the word; nothing when the word is not valid.
  static std::optional<std::string> UnlockName(const bt::DateTime& now, const std::string& word);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void Add100();
  void Add10();
  void UpdateText();
  bool Unlocked() const { return m_unlocked; }
  /// Unlocked, Escape in a round is the panel's (it cuts the round), not the pause menu's.
  bool OwnsEscape() const override { return m_unlocked; }

 private:
  void OnUIState(GameUIState state);
  void SelfUpdate();

  bool m_unlocked = false;
  bool m_subscribed = false;
};

namespace CheatTemplates {
/// The debug panel of the menu screen `screen`, with its Cheat: a DEBUG button beside the rank
/// that opens a card of the test buttons (share, rating dialog, vibration, test scenes), the XP
/// label and the advertising id label.
Cheat* Build(bt::Entity& screen);
}  // namespace CheatTemplates
