/*
 * Create puts this behaviour on the label it makes under the gem counter; Update then polls the
 * game manager's count each tick and rewrites the label when the number differs from the last one
 * written.
 */
#include "hud/UI_RoundGems.h"

#include <string>

#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetBuilder.h"

UI_RoundGems::UI_RoundGems() { RequestTicks(bt::kTickUpdate); }

UI_RoundGems* UI_RoundGems::Create(bt::Entity& gems) {
  bt::WidgetBuilder ui(gems.GetScene());
  bt::Text* label = ui.AddLabel(&gems, "RoundGems", {0, 0.5f}, {-12, 0}, {150, 72}, "", 44, bt::TextAnchor::MiddleRight);
  label->GetRectTransform().SetPivot({1, 0.5f});
  label->SetRichText(false);
  label->SetColor(bt::Color::Hex(0x7dffa0));
  label->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.85f), 3.0f);
  auto* shown = label->GetEntity().AddBehaviour<UI_RoundGems>();
  shown->text = label;
  return shown;
}

// Only a change of the count writes the label, so a steady frame builds no text.
void UI_RoundGems::Update() {
  const GameManager* manager = GameManager::Instance();
  const int gems = manager ? manager->CollectedGems : 0;
  // m_shown starts at -1, so even a first count of 0, also used when there is no manager, gets
  // through and writes an empty label.
  if (gems == m_shown) return;
  m_shown = gems;
  std::string shown;
  if (gems > 0) shown.assign(1, '+').append(std::to_string(gems));
  if (bt::Text* label = text.Get()) label->SetText(shown);
}
