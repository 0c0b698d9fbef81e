// The rating dialog: five stars, a rate button that appears once a star is chosen, and a close
// button. It opens by itself after a scene load once the player has started enough rounds
// (PlayerLevelForRateUs of the game settings), once per install; four or five stars open the
// store page. Showing and hiding fade over 0.25 s.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bt {
class Button;
class Entity;
class PanelGroup;
class UIImage;
}  // namespace bt

class UI_RateUs : public bt::Behaviour {
 public:
  static constexpr float kFadeTime = 0.25f;

  bt::Ref<bt::PanelGroup> canvasGroup;
  /// Lowest first; star i is lit when nStar >= i.
  std::vector<bt::Ref<bt::UIImage>> stars;
  bt::Ref<bt::Entity> rateButton;
  bt::Ref<bt::Button> _closeButton;
  /// The chosen star, zero-based; -1 for none.
  int nStar = -1;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SetStars(int n);
  void Show();
  void Hide();
  void Rate();
  /// True from Show() until Hide() (also while fading in).
  bool Shown() const { return m_shown; }

 private:
  void CheckShow();
  bt::Routine Fade(bool show);

  bt::RoutineId m_fade = bt::kNoRoutine;
  bool m_shown = false;
  bool m_subscribed = false;
};

namespace RateUsTemplates {
/// The hidden dialog over the screens under `parent`, with its UI_RateUs.
UI_RateUs* Build(bt::Entity& parent);
}  // namespace RateUsTemplates
