/*
 * Animates a score label for about one second: Play resets text, colour and scale and starts Rise,
 * which moves the label each frame and hands the result to the widget through Show. DestroyGO ends
 * it, after the rise or on the end-game event; a pooled pop-up is only switched off there, so
 * showing it again takes another call to Play.
 */
#include "ufo/CollectAnoncer.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void CollectAnoncer::OnEnable() {
  if (auto* hub = EventManager::Instance()) {
    hub->OnEndGameAction.Subscribe(this, &CollectAnoncer::DestroyGO);
    m_subscribed = true;
  }
}

void CollectAnoncer::OnDisable() {
  if (!m_subscribed) return;
  if (auto* hub = EventManager::Instance()) hub->OnEndGameAction.Unsubscribe(this, &CollectAnoncer::DestroyGO);
  m_subscribed = false;
}

void CollectAnoncer::OnStart() { Play(); }

void CollectAnoncer::Play() {
  // A rise still running would move m_position a second time each frame.
  StopAllRoutines();
  m_text.assign(1, '+');
  m_text += std::to_string(Score);
  m_color = {TextColor.r, TextColor.g, TextColor.b, Alpha(0.0f)};
  m_scale = PunchScale(0.0f);
  Show();
  StartRoutine(Rise());
}

void CollectAnoncer::Show() {
  bt::Text* label = ScoreText.Get();
  if (!label) return;
  label->SetText(m_text);
  label->SetColor(m_color);
  label->GetEntity().SetLocalScale({m_scale, m_scale, 1.0f});
  if (auto* rect = label->GetEntity().GetBehaviour<bt::RectTransform>()) rect->SetAnchoredPosition(m_position);
}

float CollectAnoncer::PunchScale(float elapsed) {
  // Two straight segments: 0.05 s gives 0.4 + 0.95 * 0.5 = 0.875, and 0.2 s, halfway back from the
  // peak, gives 1.175.
  if (elapsed < kPunchUp) return kPunchFrom + (kPunchPeak - kPunchFrom) * elapsed / kPunchUp;
  if (elapsed < kPunchSettle) return kPunchPeak + (1.0f - kPunchPeak) * (elapsed - kPunchUp) / (kPunchSettle - kPunchUp);
  return 1.0f;
}

// Shown at once (the punch draws the eye), gone by the end of the rise.
float CollectAnoncer::Alpha(float elapsed) { return bt::Mathf::Clamp01((1.0f - elapsed) / kFadeOut); }

void CollectAnoncer::DestroyGO() {
  if (Pooled) GetEntity().SetActive(false);
  else GetScene().Destroy(&GetEntity());
}

bt::Routine CollectAnoncer::Rise() {
  const float height = static_cast<float>(GetEngine().Service<bt::Input>().ScreenHeight());
  float pixelsPerSecond = FlySpeed * height;
  // On a 1000-pixel screen the rise covers 120, so the start is held to 680 at most and the label
  // ends near 800.
  m_position.y = std::min(m_position.y, (1.0f - kHudTopShare) * height - pixelsPerSecond);
  float elapsed = 0.0f;
  while (elapsed < 1.0f) {
    float dt = GetTime().DeltaTime();
    m_position.y += pixelsPerSecond * dt;
    elapsed += dt;
    m_color = {TextColor.r, TextColor.g, TextColor.b, Alpha(elapsed)};
    m_scale = PunchScale(elapsed);
    Show();
    co_await bt::WaitFrame{};
  }
  DestroyGO();
}
