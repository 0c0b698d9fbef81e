/*
 * Creates the chest room under its own entity when the UI state asks for one, and destroys it on a
 * scene reload. The reference to the spawned room also serves as the flag that one is open.
 */
#include "chests/ChestRoomPanel.h"

#include "core/EventManager.h"

void ChestRoomPanel::OnStart() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Subscribe(this, &ChestRoomPanel::OnUIState);
    hub->OnReloadSceneAction.Subscribe(this, &ChestRoomPanel::RemoveRoom);
    m_subscribed = true;
  }
}

void ChestRoomPanel::OnDestroy() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnGameUIStateChange.Unsubscribe(this, &ChestRoomPanel::OnUIState);
    hub->OnReloadSceneAction.Unsubscribe(this, &ChestRoomPanel::RemoveRoom);
  }
}

void ChestRoomPanel::OnUIState(GameUIState state) {
  // One room per visit: a repeated request keeps the chests already opened.
  if (state != GameUIState::chestroom || _spawnedPanel || !_chestRoomPanel.build) return;
  _spawnedPanel = GetScene().Instantiate(_chestRoomPanel, &GetEntity());
  m_wornSaucer.Hide();
}

// Emptying the reference lets the next request build a fresh room.
void ChestRoomPanel::RemoveRoom() {
  if (_spawnedPanel) GetScene().Destroy(_spawnedPanel.Get());
  _spawnedPanel.Reset();
  m_wornSaucer.Show();
}
