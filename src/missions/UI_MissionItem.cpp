/*
 * Shows one mission and lets the player collect its reward. The panel hands over a mission through
 * SetMission, and SetMissionValue redraws the row from it; GetReward marks the mission, redraws
 * and raises the UI event. The row only borrows the pointer, so it needs a new one whenever the
 * set is replaced.
 */
#include "missions/UI_MissionItem.h"

#include <string>

#include "analytics/AnaliticsManager.h"
#include "core/EventManager.h"
#include "core/Settings.h"
#include "missions/MissionManager.h"
#include "progression/RankRewardLabel.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/RectTransformExtensions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/Localization.h"

namespace {

void Show(bt::Entity* e, bool shown) {
  if (e) e->SetActive(shown);
}

}  // namespace

void UI_MissionItem::OnStart() {
  // Binding once keeps a repeated start from adding a second click handler.
  if (_collectButton && !m_bound) {
    _collectButton->OnClick.AddListener(this, [this] { GetReward(); });
    m_bound = true;
  }
  std::string reward = PlusLabel(MissionManager::MissionReward());
  if (_rewardCountNotReady) _rewardCountNotReady->SetText(reward);
  if (_rewardCountReady) _rewardCountReady->SetText(reward);
}

void UI_MissionItem::SetMission(Mission* mission) {
  _currentMission = mission;
  SetMissionValue();
}

void UI_MissionItem::SetMissionValue() {
  Mission* m = _currentMission;
  GetEntity().SetActive(m != nullptr);
  if (!m) return;
  MissionManager* manager = MissionManager::Instance();
  auto index = static_cast<size_t>(m->missionType);
  // With empty tables the index test fails and the description keeps its earlier text.
  if (_missionText && manager && index < manager->MissionsTexts.size())
    _missionText->SetText(Localization::GetCounted(manager->MissionsTexts[index], m->maxProgress));
  bt::Entity* state = nullptr;
  if (m->IsComplite()) {
    if (_missionProgressImageBack) _missionProgressImageBack->GetEntity().SetActive(false);
    state = m->IsRewardCollected ? _completeGo.Get() : _readyGO.Get();
  } else {
    if (_missionProgressImageBack) _missionProgressImageBack->GetEntity().SetActive(true);
    if (_missionProgressImage) {
      // With a full width of 460, progress 3 of 12 gives 460 * 3 / 12 = 115.
      float width = m->missionProgress > 0 ? _progressImageSize * static_cast<float>(m->missionProgress) /
                                                 static_cast<float>(m->maxProgress)
                                           : 0.0f;
      RectTransformExtensions::SetWidth(_missionProgressImage->GetRectTransform(), width);
    }
    if (_missionProgressText)
      _missionProgressText->SetText(std::to_string(m->missionProgress) + "/" + std::to_string(m->maxProgress));
    state = _notReadyGO.Get();
  }
  // Hiding all three first leaves nothing over from the mission or state shown before.
  Show(_notReadyGO.Get(), false);
  Show(_readyGO.Get(), false);
  Show(_completeGo.Get(), false);
  Show(state, true);
}

void UI_MissionItem::GetReward() {
  Mission* m = _currentMission;
  if (!m || !m->IsComplite() || m->IsRewardCollected) return;
  // Set before the payout, so a second click stops at the guard above. The event comes last: the
  // manager's Save then stores the flag and the panel counts it.
  m->IsRewardCollected = true;
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->Gems(MissionManager::MissionReward());
  SetMissionValue();
  if (AnaliticsManager* analytics = AnaliticsManager::instance()) analytics->SendMissionComplite(m->missionType);
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}
