/*
 * Shows a column of booster countdowns in the HUD. A pick-up event instantiates the line template,
 * looks up the icon and time for the kind, puts the line in the topmost free slot and hands it the
 * values. From then on the line runs by itself, rewriting its label once a second and finally
 * destroying its own entity. The slot's reference then reads as empty, which is what frees the
 * place for a later line.
 */
#include "boosters/UI_BoosterIndicator.h"

#include <cmath>
#include <cstdio>

#include "boosters/Bonus.h"
#include "core/EventManager.h"
#include "data/BonusDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"

namespace {
const bt::Vector2 kLineSize{220, 72};
const bt::Color kPlate(0.05f, 0.06f, 0.10f, 0.6f);
const bt::Color kOutline(0.0f, 0.0f, 0.0f, 0.85f);
}  // namespace

// ---- the column ----

void UI_BoosterIndicator::OnEnable() {
  EventManager* hub = EventManager::Instance();
  // The flag keeps a repeated enable from subscribing the handler a second time.
  if (!hub || m_subscribed) return;
  hub->OnPlayerEatBonusAction.Subscribe(this, &UI_BoosterIndicator::SpawnIndicator);
  m_subscribed = true;
}

void UI_BoosterIndicator::OnDisable() {
  if (!m_subscribed) return;
  if (EventManager* hub = EventManager::Instance())
    hub->OnPlayerEatBonusAction.Unsubscribe(this, &UI_BoosterIndicator::SpawnIndicator);
  m_subscribed = false;
}

void UI_BoosterIndicator::SpawnIndicator(BonusType type) {
  if (!lineTemplate.build) return;
  bt::Entity* line = GetScene().Instantiate(lineTemplate, &GetEntity());
  std::string sprite;
  float time = 0.0f;
  // An explicitly set `data` takes precedence over the shared booster tuning.
  const BonusDatabase* db = data ? data : BoosterTuning();
  if (db) switch (type) {
      case BonusType::speed: sprite = db->SpeedBonusIcon, time = db->SpeedBonusTime; break;
      case BonusType::size: sprite = db->SizeBonusIcon, time = db->SizeBonusTime; break;
      case BonusType::destroy: sprite = db->DBIcon, time = db->DBTime; break;
      case BonusType::key: break;
    }
  auto* values = line->GetBehaviour<UI_BoosterIndicator_Line>();
  // A key, or missing booster data, leaves the sprite empty; the new line is then removed before
  // it takes a slot.
  if (!values || sprite.empty()) {
    GetScene().Destroy(line);
    return;
  }
  // The first free slot from the top.
  size_t slot = 0;
  while (slot < m_slots.size() && m_slots[slot]) ++slot;
  // With lines in slots 0 to 2 and the one in slot 1 gone, the next line goes to slot 1 at y =
  // -84; with no gap the list grows and it goes to slot 3 at y = -252.
  if (slot == m_slots.size()) m_slots.emplace_back();
  m_slots[slot] = line;
  if (auto* rect = line->GetBehaviour<bt::RectTransform>())
    rect->SetAnchoredPosition({0.0f, -LineStep * static_cast<float>(slot)});
  values->SetValues(sprite, time);
}

std::vector<bt::Entity*> UI_BoosterIndicator::Lines() const {
  std::vector<bt::Entity*> out;
  // Slots of removed lines stay in the list as empty references, because the lines below keep
  // their places.
  for (const auto& slot : m_slots)
    if (bt::Entity* e = slot.Get()) out.push_back(e);
  return out;
}

UI_BoosterIndicator* UI_BoosterIndicator::Create(bt::Entity& panel, float topMargin) {
  bt::WidgetBuilder ui(panel.GetScene());
  bt::Entity* column = ui.AddRect(&panel, "BoosterIndicator", {1, 1}, {-28.0f, -topMargin}, kLineSize);
  column->GetBehaviour<bt::RectTransform>()->SetPivot({1, 1});
  auto* hud = column->AddBehaviour<UI_BoosterIndicator>();
  // SpawnIndicator ignores pick-ups until this template is set.
  hud->lineTemplate = LineTemplate();
  return hud;
}

bt::Template UI_BoosterIndicator::LineTemplate() {
  return {"BoosterLine", [](bt::Entity& root) {
            bt::WidgetBuilder ui(root.GetScene());
            auto* rect = root.AddBehaviour<bt::RectTransform>();
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetSizeDelta(kLineSize);
            ui.KeepClear(&root);  // the booster pointers stay off the line
            ui.AddImage(&root, "Plate", {0.5f, 0.5f}, {}, kLineSize, "icons/ui/rounded", kPlate)->SetRaycastTarget(false);
            bt::UIImage* icon = ui.AddImage(&root, "Icon", {0, 0.5f}, {44, 0}, {60, 60}, "");
            icon->SetRaycastTarget(false);
            bt::Text* timer = ui.AddLabel(&root, "Timer", {1, 0.5f}, {-76, 0}, {130, 72}, "", 46, bt::TextAnchor::MiddleRight);
            timer->SetRichText(false);
            timer->SetOutline(kOutline, 3.0f);
            auto* line = root.AddBehaviour<UI_BoosterIndicator_Line>();
            line->icon = icon;
            line->timer = timer;
          }};
}

// ---- one line ----

void UI_BoosterIndicator_Line::SetValues(const std::string& sprite, float time) {
  if (auto* image = icon.Get()) image->SetSprite(sprite);
  if (time <= 0.0f) {
    GetScene().Destroy(&GetEntity());
    return;
  }
  StartRoutine(Countdown(time));
}

std::string UI_BoosterIndicator_Line::Format(float seconds) {
  // Rounding to tenths comes first, so that the choice of form sees the rounded value: 4.96
  // becomes 50 tenths and prints as "5 s", while 4.5 gives 45 tenths and prints as "4.5 s".
  double tenths = std::round(static_cast<double>(seconds) * 10.0);
  char text[32];
  if (std::fmod(tenths, 10.0) == 0.0) std::snprintf(text, sizeof text, "%.0f s", tenths / 10.0);
  else std::snprintf(text, sizeof text, "%.1f s", tenths / 10.0);
  return text;
}

bt::Routine UI_BoosterIndicator_Line::Countdown(float time) {
  float t = time;
  // Each label stays a full second, so 5 shows 5, 4, 3, 2, 1 and the line goes after 5 s; 4.5
  // shows 4.5 down to 0.5 and also takes 5 s.
  while (t > 0.0f) {
    if (auto* label = timer.Get()) label->SetText(Format(t));
    t -= 1.0f;
    co_await bt::WaitSeconds{1.0f};
  }
  GetScene().Destroy(&GetEntity());
}
