// Swaps a button's look by advertisement availability, every frame: `_forAdsReady` while a
// rewarded video (or else an interstitial) is ready, `_forNoAds` while none is; with
// `_disableButton` the button takes presses only while one is ready.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Entity;
}  // namespace bt

class UI_RewardButton : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _button;
  bt::Ref<bt::Entity> _forAdsReady, _forNoAds;
  bool _disableButton = false;

  UI_RewardButton() { RequestTicks(bt::kTickUpdate); }
  void Update() override;
  /// A rewarded video, or else an interstitial, is ready.
  static bool AdReady();
};
