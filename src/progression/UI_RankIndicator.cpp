/*
 * Switches the two rank icons, at once or when the animation fires its AutoSwitch event, and fills
 * the reward widget. A change given with sprite names parks them in m_pending until the switch,
 * which uses them up; a switch with nothing parked copies the next icon onto the current one.
 */
#include "progression/UI_RankIndicator.h"

#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/Entity.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void UI_RankIndicator::SetSprites(const std::string& prev, const std::string& next) {
  SetSprites(prev);
  if (NextRank && !next.empty()) NextRank->SetSprite(next);
}

void UI_RankIndicator::SetSprites(const std::string& prev) {
  if (PrevRank && !prev.empty()) PrevRank->SetSprite(prev);
}

void UI_RankIndicator::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void UI_RankIndicator::OnStart() {
  if (animator) animator->BindEvent("AutoSwitch", this, [this](const bt::AnimationEvent&) { AutoSwitch(); });
}

void UI_RankIndicator::OnDestroy() {
  if (animator) animator->UnbindEvents(this);
}

void UI_RankIndicator::Change() { Trigger("Change"); }
void UI_RankIndicator::ChangeFast() { Trigger("ChangeFast"); }
void UI_RankIndicator::Skip() { Trigger("Skip"); }

void UI_RankIndicator::Change(const std::string& current, const std::string& upcoming) {
  // Stored before the trigger because the switch reads it. A second change before the switch
  // replaces the first pair.
  m_pending = Pending{current, upcoming};
  // Without an animation to call back, the icons switch at once.
  if (!animator || !animator->Graph()) AutoSwitch();
  else Trigger("Change");
}

void UI_RankIndicator::AutoSwitch() {
  if (!m_pending) {
    if (PrevRank && NextRank) PrevRank->SetSprite(NextRank->Sprite());
    return;
  }
  Pending pending = std::move(*m_pending);
  // Cleared so that the pair is applied once.
  m_pending.reset();
  SetSprites(pending.current);
  if (!NextRank) return;
  // An upcoming name given later shows the image again after a change without one hid it.
  NextRank->GetEntity().SetActive(!pending.upcoming.empty());
  if (!pending.upcoming.empty()) NextRank->SetSprite(pending.upcoming);
}

void UI_EndGame_Reward::UpdateReward(const std::string& icon, const std::string& text) {
  if (RewardIcon && !icon.empty()) RewardIcon->SetSprite(icon);
  if (RewardCount) RewardCount->SetText(text);
}

void UI_EndGame_Reward::GetReward() {
  if (animator) animator->SetTrigger("Get");
}
