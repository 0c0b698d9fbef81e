// Holder of the round-end panel on the end screen: makes the panel when a round starts,
// reveals it ("Play") when the round ends and removes it when the next round is asked for.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class UIEndGame : public bt::Behaviour {
 public:
  bt::Template _endGamePanel;

  bt::Entity* Panel() const { return _leaderBoard.Get(); }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void CreatePanel();
  void PlayPanel();
  void RemovePanel();

  bt::Ref<bt::Entity> _leaderBoard;
  bool m_subscribed = false;
};

namespace EndGameTemplates {
/// The round-end panel: title, place, XP and gems paid, the rank bar with the next reward, the
/// chest progress and the button row, with its UI_EndGameProgress and UI_VictoryPanel.
bt::Template Panel();
}  // namespace EndGameTemplates
