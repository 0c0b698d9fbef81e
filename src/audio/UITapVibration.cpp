#include "audio/UITapVibration.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

void UITapVibration::OnEnable() {
  if (m_subscribed) return;
  GetEngine().Service<bt::UISystem>().OnClick.Subscribe(this, &UITapVibration::OnClick);
  m_subscribed = true;
}

void UITapVibration::OnDisable() {
  if (!m_subscribed) return;
  GetEngine().Service<bt::UISystem>().OnClick.Unsubscribe(this, &UITapVibration::OnClick);
  m_subscribed = false;
}

// Buttons only: a tap that focuses a text field or swipes a list is no press.
void UITapVibration::OnClick(bt::Selectable& widget) {
  if (dynamic_cast<bt::Button*>(&widget)) Processor.Shot();
}
