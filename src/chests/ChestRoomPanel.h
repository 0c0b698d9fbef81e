// Holder of the chest room on its screen: makes a room from its template when the chest room is
// asked for and removes it with the next reload of the scene. The worn saucer waiting in the menu
// stays hidden while the room is shown.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "core/GameUIState.h"
#include "ufo/WornSaucerCover.h"

class ChestRoomPanel : public bt::Behaviour {
 public:
  /// The chest room template.
  bt::Template _chestRoomPanel;
  /// The room shown now, or none.
  bt::Ref<bt::Entity> _spawnedPanel;

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUIState(GameUIState state);
  void RemoveRoom();

  bool m_subscribed = false;
  WornSaucerCover m_wornSaucer;
};
