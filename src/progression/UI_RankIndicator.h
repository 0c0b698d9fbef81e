// Small animated widgets of the round-end screen: the current and next rank icons, and the
// reward of the rank being approached. Absent widgets are skipped.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Animator;
class Text;
class UIImage;
}  // namespace bt

class UI_RankIndicator : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> PrevRank;
  bt::Ref<bt::UIImage> NextRank;
  bt::Ref<bt::Animator> animator;

  /// Icons of the current and the next rank; an empty sprite name leaves that image as it is.
  void OnStart() override;
  void OnDestroy() override;

  void SetSprites(const std::string& prev, const std::string& next);
  void SetSprites(const std::string& prev);
  void Change();
  /// Plays the change towards a rank just reached: when the animation switches, `current`
  /// becomes the current icon and `upcoming` the next one (empty: no next rank, its image hides).
  void Change(const std::string& current, const std::string& upcoming);
  void ChangeFast();
  void Skip();
  /// The next rank's icon becomes the current one (called from the indicator's animation); after
  /// Change(current, upcoming) the icons of that change are shown instead.
  void AutoSwitch();

 private:
  void Trigger(const char* name);

  struct Pending {
    std::string current, upcoming;
  };
  std::optional<Pending> m_pending;
};

class UI_EndGame_Reward : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> RewardIcon;
  bt::Ref<bt::Text> RewardCount;
  bt::Ref<bt::Animator> animator;

  void UpdateReward(const std::string& icon, const std::string& text);
  void GetReward();
};
