/*
 * Spins a shuffled strip of icons and announces the one that lands. RollAndAddBonus stacks the
 * icons and starts Roll, which follows the curve for the set time and then moves at a constant
 * step until an icon is near the middle. That icon's entity name gives the booster kind raised on
 * the hub.
 */
#include "boosters/UI_MenuBonusIconRoller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"

BonusType UI_MenuBonusIconRoller::KindOf(const std::string& iconName) {
  if (iconName == "destroy") return BonusType::destroy;
  if (iconName == "grow") return BonusType::size;
  return BonusType::speed;
}

float UI_MenuBonusIconRoller::SettleStep(float lastStep) {
  return std::clamp(std::fabs(lastStep), kMinSettleStep, kMaxSettleStep);
}

void UI_MenuBonusIconRoller::MoveDown(bt::RectTransform& icon, float step) {
  bt::Vector2 p = icon.AnchoredPosition();
  p.y -= step;
  // Adding the whole strip height keeps the spacing between icons: from -130, a step of 60 gives
  // -190, which wraps to 410.
  if (p.y < kWrapBelow) p.y += kWrap;
  icon.SetAnchoredPosition(p);
}

void UI_MenuBonusIconRoller::RollAndAddBonus() {
  std::erase_if(_icons, [](const bt::Ref<bt::RectTransform>& icon) { return !icon; });
  if (_icons.empty() || IsRolling()) return;
  bt::Vector2 first = _icons.front()->AnchoredPosition();
  float height = _icons.front()->Height();
  bt::Random& random = GetRandom();
  for (size_t i = _icons.size() - 1; i > 0; --i)
    std::swap(_icons[i], _icons[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
  for (size_t j = 0; j < _icons.size(); ++j)
    _icons[j]->SetAnchoredPosition({first.x, first.y + static_cast<float>(j) * height});
  m_roll = StartRoutine(Roll());
}

bt::Routine UI_MenuBonusIconRoller::Roll() {
  float step = _moveStep * GetRandom().Range(0.8f, 1.2f);
  float t = _rollTime;
  float last = step;
  while (t > 0.1f) {
    t -= GetTime().DeltaTime();
    // The curve is read at the share of time left, from its right end to its left, so a rising
    // curve slows the strip down.
    last = step * _rollingCurve.Evaluate(_rollTime > 0.0f ? t / _rollTime : 0.0f);
    for (auto& icon : _icons)
      if (bt::RectTransform* rect = icon.Get()) MoveDown(*rect, last);
    co_await bt::WaitFrame{};
  }
  // The landing window spans -10 to 10, so a last step of 60 is cut to 20, which cannot jump over
  // it, and one of 3 is raised to 5.
  const float settle = SettleStep(last);
  while (true) {
    for (auto& icon : _icons) {
      bt::RectTransform* rect = icon.Get();
      if (!rect) continue;
      if (std::fabs(rect->AnchoredPosition().y) <= kLandWindow) {
        if (EventManager* hub = EventManager::Instance()) hub->OnAddStartBonusAction.Raise(KindOf(rect->GetEntity().Name()));
        co_return;
      }
      MoveDown(*rect, settle);
    }
    co_await bt::WaitFrame{};
  }
}
