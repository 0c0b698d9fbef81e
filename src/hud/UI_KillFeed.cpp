#include "hud/UI_KillFeed.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"
#include "ufo/Player_AbductionCollider.h"
#include "ui/Localization.h"

UI_KillFeed::UI_KillFeed() { RequestTicks(bt::kTickUpdate); }

UI_KillFeed* UI_KillFeed::Create(bt::Entity& panel, float left, float right, float top) {
  bt::WidgetBuilder ui(panel.GetScene());
  constexpr float kLineHeight = 52.0f;
  // Stretched between the side columns, so that a tall screen's narrow gap between the
  // leaderboard and the counters still holds the lines (best fit shrinks long names), and kept
  // as far from both edges as the wider column, so it stands centred under the clock.
  bt::Entity* root = ui.AddRect(&panel, "KillFeed", {0.5f, 1}, {0, 0}, {0, kLineHeight * kLines});
  auto* rect = root->GetBehaviour<bt::RectTransform>();
  const float side = std::max(left, right);
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({-2.0f * side, kLineHeight * kLines});
  rect->SetAnchoredPosition({0.0f, -top});
  auto* feed = root->AddBehaviour<UI_KillFeed>();
  for (int i = 0; i < kLines; ++i) {
    const float y = -(static_cast<float>(i) + 0.5f) * kLineHeight;
    bt::Text* line = ui.AddLabel(root, "Line", {0.5f, 1}, {0, y}, {0, kLineHeight}, "", 38, bt::TextAnchor::MiddleCenter);
    auto* lineRect = line->GetEntity().GetBehaviour<bt::RectTransform>();
    lineRect->SetAnchors({0, 1}, {1, 1});
    lineRect->SetSizeDelta({0, kLineHeight});
    line->SetRichText(false);
    line->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.85f), 3.0f);
    line->SetBestFit(true);  // two long names shrink rather than run off the line
    line->SetBestFitRange(20, 38);
    feed->Lines[static_cast<size_t>(i)] = line;
  }
  return feed;
}

void UI_KillFeed::OnEnable() {
  if (m_subscribed) return;
  Player_AbductionCollider::SaucerTaken.Subscribe(this, &UI_KillFeed::Add);
  m_subscribed = true;
  for (int i = 0; i < kLines; ++i) Refresh(i);
}

void UI_KillFeed::OnDisable() {
  if (!m_subscribed) return;
  Player_AbductionCollider::SaucerTaken.Unsubscribe(this, &UI_KillFeed::Add);
  m_subscribed = false;
}

void UI_KillFeed::Add(bt::Entity& taker, bt::Entity& taken) {
  for (int i = kLines - 1; i > 0; --i) {
    m_texts[static_cast<size_t>(i)].swap(m_texts[static_cast<size_t>(i - 1)]);
    m_ages[static_cast<size_t>(i)] = m_ages[static_cast<size_t>(i - 1)];
  }
  m_texts[0] = taker.Name() + " " + Localization::Get(kTook) + " " + taken.Name();
  m_ages[0] = 0.0f;
  if (m_count < kLines) ++m_count;
  for (int i = 0; i < kLines; ++i) Refresh(i);
}

void UI_KillFeed::Update() {
  const float dt = GetTime().DeltaTime();
  for (int i = 0; i < m_count; ++i) {
    m_ages[static_cast<size_t>(i)] += dt;
    Refresh(i);
  }
  while (m_count > 0 && m_ages[static_cast<size_t>(m_count - 1)] >= kShowSeconds) --m_count;
}

std::array<std::string, UI_KillFeed::kLines> UI_KillFeed::Shown() const {
  std::array<std::string, kLines> out;
  for (int i = 0; i < m_count; ++i) out[static_cast<size_t>(i)] = m_texts[static_cast<size_t>(i)];
  return out;
}

void UI_KillFeed::Refresh(int line) {
  bt::Text* label = Lines[static_cast<size_t>(line)].Get();
  if (!label) return;
  const bool shown = line < m_count && m_ages[static_cast<size_t>(line)] < kShowSeconds;
  const float alpha = shown ? bt::Mathf::Clamp01((kShowSeconds - m_ages[static_cast<size_t>(line)]) / kFadeSeconds) : 0.0f;
  // Compared in place and written only on a change: a steady frame builds no text.
  static const std::string kNone;
  const std::string& text = shown ? m_texts[static_cast<size_t>(line)] : kNone;
  if (label->GetText() != text) label->SetText(text);
  bt::Color c = label->GetColor();
  c.a = alpha;
  label->SetColor(c);
}
