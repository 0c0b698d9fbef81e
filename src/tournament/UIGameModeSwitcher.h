// The menu's game-mode switch: shows the mode the game plays (the player state's, on its
// animation "IsHard": knob right and lit when hard, as every switch reads), and a press stores the
// other mode in "GameMode", plays "Switch" and tells the hub. The game plays hard whatever is
// stored, so a press cannot turn it off: the knob nudges and springs back, and the caption says
// "ALWAYS ON" for a moment, instead of a toggle that changes nothing.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
class Button;
class Entity;
}  // namespace bt

class UIGameModeSwitcher : public bt::Behaviour {
 public:
  static constexpr const char* kGraph = "gamemode";

  bt::Ref<bt::Animator> animator;
  bt::Ref<bt::Button> button;
  /// "HARD MODE" under the switch, and the note that takes its place after a press.
  bt::Ref<bt::Entity> caption, note;
  /// How long the note shows after a press [s, real time].
  float noteSeconds = 2.0f;

  void OnStart() override;
  void OnEnable() override;
  void Click(bool isHard);
  /// Whether the note is up, in place of the caption.
  bool NoteShown() const;

 private:
  static bool PlaysHard();
  void ShowNote(bool shown);
  bt::Routine NoteFor();
  bool m_bound = false;
};

namespace GameModeSwitcherTemplate {
/// The switch, its knob and caption under `parent` at `position` from `anchor`.
UIGameModeSwitcher* Build(bt::Entity* parent, bt::Vector2 anchor, bt::Vector2 position);
}  // namespace GameModeSwitcherTemplate
