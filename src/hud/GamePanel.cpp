#include "hud/GamePanel.h"

#include "core/EventManager.h"
#include "platform/ui/PanelGroup.h"

void GamePanel::OnCreate() {
  EventManager* hub = EventManager::Instance();
  if (!hub) return;
  hub->OnGameStartedAction.Subscribe(this, &GamePanel::CreateLeaderBoard);
  hub->OnGameStartedAction.Subscribe(this, &GamePanel::ShowStartTimer);
  hub->OnReloadSceneAction.Subscribe(this, &GamePanel::RemoveLeaderBoard);
  m_subscribed = true;
}

void GamePanel::OnDestroy() {
  EventManager* hub = EventManager::Instance();
  if (!hub || !m_subscribed) return;
  hub->OnGameStartedAction.Unsubscribe(this, &GamePanel::CreateLeaderBoard);
  hub->OnGameStartedAction.Unsubscribe(this, &GamePanel::ShowStartTimer);
  hub->OnReloadSceneAction.Unsubscribe(this, &GamePanel::RemoveLeaderBoard);
  m_subscribed = false;
}

void GamePanel::CreateLeaderBoard() {
  // The round's display shows from the round's start: before it, the menu has the screen.
  if (bt::PanelGroup* group = GetEntity().GetBehaviour<bt::PanelGroup>()) group->SetAlpha(1.0f);
  // A second start without a reload between keeps the existing display.
  if (!UI.build || _leaderBoard) return;
  _leaderBoard = GetScene().Instantiate(UI, &GetEntity());
}

void GamePanel::RemoveLeaderBoard() {
  if (bt::Entity* board = _leaderBoard.Get()) GetScene().Destroy(board);
  // Cleared at once, so that the next start can create a new display.
  _leaderBoard.Reset();
}

// Switching it on starts the count (the timer counts while its entity is active).
void GamePanel::ShowStartTimer() {
  if (bt::Entity* timer = StartTimer.Get()) timer->SetActive(true);
}
