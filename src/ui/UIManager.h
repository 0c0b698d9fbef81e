// The UI root's manager: turns every screen request raised on the hub (OnGameUIStateChange)
// into a named trigger on the root's animation state machine, whose authored graph
// (assets/anim/ui.json) switches the screens. Entering `game` first raises
// OnGameStartedAction: the round starts here and nowhere else. Long-lived: it subscribes once
// and survives every reload of the game scene.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "core/GameUIState.h"

namespace bt {
class Animator;
}  // namespace bt

class UIManager : public bt::Behaviour {
 public:
  static UIManager* Instance() { return s_instance; }

  /// The last trigger chosen; "" before the first valid request.
  std::string trigger;

  /// The trigger a request sets, or nullptr for a value that is no request.
  static const char* TriggerFor(GameUIState state);

  /// Handler of OnGameUIStateChange.
  void SetAnimation(GameUIState state);
  bt::Animator* GetAnimator() const { return _animator.Get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  bt::Ref<bt::Animator> _animator;
  bool m_subscribed = false;
  static inline UIManager* s_instance = nullptr;
};
