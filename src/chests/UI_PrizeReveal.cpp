/*
 * Runs the reveal of a won skin from a single clock, m_time, which is negative while idle. Play
 * resets the clock, Update advances it, and Pose works out each visual from the time it is given.
 * Finish serves both the natural end and a skip, so the two leave the same final picture.
 */
#include "chests/UI_PrizeReveal.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModelView.h"

namespace {

/// 0 before `from`, 1 after `to`, linear between.
float Phase(float t, float from, float to) { return bt::Mathf::Clamp((t - from) / (to - from), 0.0f, 1.0f); }

/// Eases out past the end and back: the skin pops a little larger before it settles.
float Overshoot(float p) {
  constexpr float kBack = 1.7f;
  const float q = p - 1.0f;
  // Gives 0 at p = 0 and 1 at p = 1, with a peak of about 1.1 near p = 0.58.
  return 1.0f + q * q * ((kBack + 1.0f) * q + kBack);
}

void Scale(bt::Behaviour* b, float s) {
  if (b) b->GetEntity().SetLocalScale({s, s, 1.0f});
}

}  // namespace

void UI_PrizeReveal::OnStart() {
  if (_skip && !m_bound) {
    _skip->OnClick.AddListener(this, [this] {
      if (Playing()) Skip();
    });
    m_bound = true;
  }
}

void UI_PrizeReveal::Play() {
  OnStart();  // the catcher is bound even when the reveal starts before the first frame
  if (_name) m_nameColor = _name->GetColor();
  m_time = 0.0f;
  if (_burst) _burst->GetEntity().SetActive(true);
  if (_skip) _skip->GetEntity().SetActive(true);
  Pose(0.0f);
}

void UI_PrizeReveal::Skip() {
  if (Playing()) Finish();
}

void UI_PrizeReveal::Update() {
  if (!Playing()) return;
  m_time += GetTime().UnscaledDeltaTime();
  if (m_time >= kDuration) Finish();
  else Pose(m_time);
}

void UI_PrizeReveal::Finish() {
  // Posing at the exact end matters after a long frame or a skip: the name's phase reaches 1
  // whatever time was last drawn.
  Pose(kDuration);
  m_time = -1.0f;
  if (_burst) _burst->GetEntity().SetActive(false);
  if (_skip) _skip->GetEntity().SetActive(false);
}

void UI_PrizeReveal::Pose(float t) {
  const float burst = Phase(t, kBurstStart, kBurstEnd);
  if (_burst) {
    Scale(_burst.Get(), 0.3f + 1.5f * burst);
    _burst->GetEntity().SetLocalEulerAngles({0.0f, 0.0f, 90.0f * burst});
    bt::Color c = _burst->GetColor();
    // The phase is 0 before the start too, which alone would give alpha 0.9, hence the explicit
    // zero. At t = 0.5 the phase is 0.5: scale 1.05, turn 45 degrees, alpha 0.45.
    c.a = t < kBurstStart ? 0.0f : 0.9f * (1.0f - burst);
    _burst->SetColor(c);
  }
  const float grow = Phase(t, kGrowStart, kGrowEnd);
  if (_prize) {
    Scale(_prize.Get(), Overshoot(grow) * (grow > 0.0f ? 1.0f : 0.0f));
    _prize->SetSpinSpeed(kSettledSpin + kAppearSpin * (1.0f - grow));
  }
  if (_name) {
    const float name = Phase(t, kNameStart, kNameEnd);
    bt::Color c = m_nameColor;
    c.a *= name;
    _name->SetColor(c);
    Scale(_name.Get(), 1.3f - 0.3f * name);
  }
}
