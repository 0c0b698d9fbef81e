// The menu's game-mode switch: shows the mode the game plays (the player state's, on its
// animation "IsHard": knob right and lit when hard, as every switch reads), and a press stores the
// other mode in "GameMode", plays "Switch" and tells the hub.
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

  void OnStart() override;
  void OnEnable() override;
  void Click(bool isHard);

 private:
  static bool PlaysHard();
  bool m_bound = false;
};

namespace GameModeSwitcherTemplate {
/// The switch, its knob and caption under `parent` at `position` from `anchor`.
UIGameModeSwitcher* Build(bt::Entity* parent, bt::Vector2 anchor, bt::Vector2 position);
}  // namespace GameModeSwitcherTemplate
