// The event hub: the 29 named actions through which every subsystem talks, and the forwarding
// of the engine's frame, late frame and physics ticks as OnUpdate, OnLateUpdate and
// OnFixedUpdate. Long-lived: created once and kept across reloads of the game scene.
#pragma once

#include "data/BonusType.h"
#include "core/GameState.h"
#include "core/MissionType.h"
#include "platform/core/Action.h"
#include "platform/core/Behaviour.h"
#include "core/GameUIState.h"

class Player_ColliderManager;

class EventManager : public bt::Behaviour {
 public:
  EventManager();
  /// The one hub, or nullptr before it exists.
  static EventManager* Instance() { return s_instance; }

  bt::Action<> OnUpdate;                                        // 1
  bt::Action<> OnLateUpdate;                                    // 2
  bt::Action<> OnFixedUpdate;                                   // 3
  bt::Action<> OnPlayerEatAction;                               // 4
  bt::Action<> OnPlayerWasEatedAction;                          // 5
  bt::Action<> OnPlayerRespawnAction;                           // 6
  bt::Action<> OnShowRivivePanelAction;                         // 7
  bt::Action<int> OnPlayerGrowAction;                           // 8: the new mass level
  bt::Action<> OnEndGameAction;                                 // 9
  bt::Action<bool> OnGamePauseAction;                           // 10: pause on
  bt::Action<> OnGameModeChangeAction;                          // 11
  bt::Action<Player_ColliderManager*> OnUFOSpawnAction;         // 12
  bt::Action<Player_ColliderManager*> OnUFODestroyAction;       // 13
  bt::Action<BonusType> OnAddStartBonusAction;                  // 14
  bt::Action<GameState> OnGameStateChange;                      // 15
  bt::Action<BonusType> OnPlayerEatBonusAction;                 // 16
  bt::Action<MissionType, int> OnMissionProgressAction;         // 17
  bt::Action<GameUIState> OnGameUIStateChange;                  // 18
  bt::Action<> OnPlayerNameChange;                              // 19
  bt::Action<> OnSetRewardsAction;                              // 20
  bt::Action<> OnSkipAnimationAction;                           // 21
  bt::Action<> OnUpdateUIAction;                                // 22
  bt::Action<> OnSceneLoadedAction;                             // 23
  bt::Action<> OnGameStartedAction;                             // 24
  bt::Action<> OnReloadSceneAction;                             // 25
  bt::Action<> OnResetMissionAction;                            // 26
  bt::Action<bool> OnBlockUIButtonsAction;                      // 27: menu buttons interactable
  bt::Action<> OnCameraRootMove;                                // 28
  bt::Action<> OnAdsClosedAction;                               // 29

  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  static EventManager* s_instance;
};
