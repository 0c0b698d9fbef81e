// Small animated widgets of the round-end screen: the current and next rank icons, and the
// reward of the rank being approached. Absent widgets are skipped.
#pragma once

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
  void ChangeFast();
  void Skip();
  /// The next rank's icon becomes the current one (called from the indicator's animation).
  void AutoSwitch();

 private:
  void Trigger(const char* name);
};

class UI_EndGame_Reward : public bt::Behaviour {
 public:
  bt::Ref<bt::UIImage> RewardIcon;
  bt::Ref<bt::Text> RewardCount;
  bt::Ref<bt::Animator> animator;

  void UpdateReward(const std::string& icon, const std::string& text);
  void GetReward();
};
