// The chest room of one visit: three rewards drawn when it opens (best, good, normal), chests
// that each roll one of them, the continue button shown after the first chest, and, in a room
// of key chests, more keys for rewarded advertisements. Leaving may show an interstitial.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Text;
class UIImage;
}  // namespace bt

class ChestButton;
class UI_AdsButtonMutator;
class UI_Show3D;

class ChestRoom : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> ContinueButton;
  /// More keys for an advertisement (rooms of key chests only; may be absent).
  bt::Ref<bt::Button> _addKeyButton;
  std::vector<bt::Ref<ChestButton>> _chests;
  /// Advertisement-button widgets of the room; the room does not drive them.
  std::vector<bt::Ref<UI_AdsButtonMutator>> _AdsButtonMutators;
  int OpenedChestCount = 0;
  /// A skin came out of a chest this visit.
  bool IsBestRewardGet = false;
  /// The next chest opens without an advertisement (or a key is in hand).
  bool IsFree = false;

  void OnStart() override;

  void SetButtons();
  /// After a chest of the advertisement kind opened.
  void GetReward();
  /// After a chest of the key kind opened.
  void GetReward_B();
  void AddKeyForReward();
  void Continue();

  /// Whether a chest opened now would hold a reward.
  bool HasRewardLeft() const;
  /// Rolls one of the visit's rewards and pays it: gems, or a locked chest skin that is
  /// unlocked and selected at once (gems of the best reward when no chest skin is locked). The
  /// chest's image, label and 3D view show it. False, with nothing changed, when the room
  /// holds no reward.
  bool PayReward(bt::UIImage* rewardImage, bt::Text* rewardText, UI_Show3D* view);
};
