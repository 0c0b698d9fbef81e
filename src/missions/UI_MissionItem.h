// One row of the missions window: the mission's description with its target, the progress bar
// and count while it runs, the collect button once complete, a done mark once collected.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

class Mission;

namespace bt {
class Button;
class Entity;
class Text;
class UIImage;
}  // namespace bt

class UI_MissionItem : public bt::Behaviour {
 public:
  bt::Ref<bt::Text> _missionText, _missionProgressText;
  bt::Ref<bt::Text> _rewardCountNotReady, _rewardCountReady;
  bt::Ref<bt::Button> _collectButton;
  bt::Ref<bt::Entity> _notReadyGO, _readyGO, _completeGo;
  bt::Ref<bt::UIImage> _missionProgressImageBack, _missionProgressImage;
  /// Width of a full progress bar [units: canvas units].
  float _progressImageSize = 100.0f;

  void OnStart() override;

  /// Shows `mission` (owned by the mission manager; null shows nothing).
  void SetMission(Mission* mission);
  void SetMissionValue();
  /// The collect button: pays a complete, uncollected mission once.
  void GetReward();
  Mission* CurrentMission() const { return _currentMission; }

 private:
  Mission* _currentMission = nullptr;
  bool m_bound = false;
};
