/*
 * Chooses the next press around the menu's missions and tournament windows. An open window is
 * served first, down to its close or back button, and only with neither open is a menu button
 * offered that would open one. Each call yields a single button from the current state, so a
 * series of presses comes from asking again.
 */
#include "game/UIAutoplayWindows.h"

#include "ads/AdsManager.h"
#include "core/Settings.h"
#include "missions/MissionManager.h"
#include "missions/UI_MissionItem.h"
#include "missions/UI_MissionPanel.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "tournament/UI_TournamentPanel.h"
#include "game/MenuPanel.h"

namespace UIAutoplayWindows {

namespace {

bool Shown(const bt::Button* button) { return button && button->GetEntity().ActiveInHierarchy(); }

bool AdReady() {
  Ravelin::AdsManager* ads = Ravelin::AdsManager::Instance();
  return ads && ads->IsRewardVideoAvailable();
}

// Finished items come one by one in list order, then the reward for all; closing is the last
// resort.
bt::Button* InMissions(UI_MissionPanel& panel) {
  for (auto& item : panel._missionItems)
    if (item && Shown(item->_collectButton.Get())) return item->_collectButton.Get();
  if (Shown(panel._compliteAllButton.Get())) return panel._compliteAllButton.Get();
  return panel._closeButton.Get();
}

bt::Button* InTournament(UI_TournamentPanel& panel) {
  // Null while the window moves, as its buttons are not yet at rest.
  if (panel.Animating()) return nullptr;
  if (Shown(panel._claimRewardButton.Get())) return panel._claimRewardButton.Get();
  if (Shown(panel._playButton.Get())) return panel._playButton.Get();
  if (AdReady()) {
    if (Shown(panel._resetWithClaimButton.Get())) return panel._resetWithClaimButton.Get();
    if (Shown(panel._resetSingleButton.Get())) return panel._resetSingleButton.Get();
  }
  return panel._backButton.Get();
}

// A series can be played, claimed, or reset for a video that is ready.
bool TournamentWorthOpening() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!settings) return false;
  int state = settings->TournamentState();
  // State 1 needs a ready video: without one the window could offer just its back button, and the
  // autoplay would open and leave it over and over.
  return state == 0 || state == 2 || state == 3 || (state == 1 && AdReady());
}

}  // namespace

bt::Button* Wanted(MenuPanel& menu, bt::Scene& scene) {
  if (auto* missions = scene.FindObjectOfType<UI_MissionPanel>()) return InMissions(*missions);
  if (auto* tournament = scene.FindObjectOfType<UI_TournamentPanel>()) return InTournament(*tournament);
  MissionManager* manager = MissionManager::Instance();
  if (Shown(menu._missionsButton.Get()) && manager && manager->IsAnyMissionReady()) return menu._missionsButton.Get();
  if (Shown(menu._tournamentButton.Get()) && TournamentWorthOpening()) return menu._tournamentButton.Get();
  return nullptr;
}

}  // namespace UIAutoplayWindows
