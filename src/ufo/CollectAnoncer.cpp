/*
 * Runs one score label from Play to DestroyGO. Play builds the text and starts Rise, which each
 * frame moves the position, raises the alpha and pushes both to the label through Show. After one
 * second, or earlier when the hub reports the end of the game, DestroyGO switches the entity off
 * or destroys it.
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
  // A pop-up played again before it has finished would otherwise be moved by two rises at once.
  StopAllRoutines();
  m_text.assign(1, '+');
  m_text += std::to_string(Score);
  m_color = {TextColor.r, TextColor.g, TextColor.b, 0.0f};
  Show();
  StartRoutine(Rise());
}

void CollectAnoncer::Show() {
  bt::Text* label = ScoreText.Get();
  if (!label) return;
  label->SetText(m_text);
  label->SetColor(m_color);
  if (auto* rect = label->GetEntity().GetBehaviour<bt::RectTransform>()) rect->SetAnchoredPosition(m_position);
}

void CollectAnoncer::DestroyGO() {
  if (Pooled) GetEntity().SetActive(false);
  else GetScene().Destroy(&GetEntity());
}

bt::Routine CollectAnoncer::Rise() {
  const float height = static_cast<float>(GetEngine().Service<bt::Input>().ScreenHeight());
  float pixelsPerSecond = FlySpeed * height;
  // The start is capped so that a full second's rise stops at the display's lower edge: on a
  // screen 1000 pixels high, 0.12 gives 120 pixels, so the cap is 800 - 120 = 680.
  m_position.y = std::min(m_position.y, (1.0f - kHudTopShare) * height - pixelsPerSecond);
  float elapsed = 0.0f;
  while (elapsed < 1.0f) {
    float dt = GetTime().DeltaTime();
    m_position.y += pixelsPerSecond * dt;
    elapsed += dt;
    m_color = {TextColor.r, TextColor.g, TextColor.b, bt::Mathf::Clamp01(elapsed)};
    Show();
    co_await bt::WaitFrame{};
  }
  DestroyGO();
}
