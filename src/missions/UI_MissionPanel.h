// The missions window opened over the main menu: three mission rows, the all-missions reward,
// and once that is taken, the countdown to the next set and a new set for a rewarded video.
#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class UI_MissionItem;

namespace bt {
class Button;
class Entity;
class Text;
}  // namespace bt

class UI_MissionPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _closeButton, _compliteAllButton, _resetForReward;
  bt::Ref<bt::Text> _comleteAllText, _newMissionsText, _newMissionsTimerText;
  std::array<bt::Ref<UI_MissionItem>, 3> _missionItems;
  /// While the set runs: the all-missions reward ("+120") and how many are collected ("1/3").
  bt::Ref<bt::Entity> m_AllMissionsStatus;
  bt::Ref<bt::Text> m_AllMissionsProgress;

  void OnStart() override;
  void OnDestroy() override;

  /// Refreshes the rows and shows the buttons and texts of the set's state.
  void UpdateButtons();
  void Close();
  /// Pays the all-missions reward once all three missions are collected, once per set.
  void GetRewardForAll();
  /// A new set for a watched rewarded video at `reset_missions`.
  void ResetMissions();

 private:
  bool m_subscribed = false;
};

namespace MissionPanelTemplate {
/// The missions window, a full-screen child of the menu.
bt::Template Panel();
}  // namespace MissionPanelTemplate
