#include "hud/UI_DragHint.h"

#include <cmath>

#include "core/CustomPrefs.h"
#include "core/PrefKeys.h"
#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ufo/Player_Input.h"
#include "ui/AutoTranslate.h"

UI_DragHint::UI_DragHint() { RequestTicks(bt::kTickUpdate); }

UI_DragHint* UI_DragHint::Create(bt::Entity& panel) {
  bt::WidgetBuilder ui(panel.GetScene());
  bt::Entity* root = ui.AddRect(&panel, "DragHint", {0.5f, 0.5f}, {0, -260}, {600, 320});
  auto* hint = root->AddBehaviour<UI_DragHint>();
  bt::UIImage* hand = ui.AddImage(root, "Hand", {0.5f, 0.5f}, {0, 50}, {170, 170}, "icons/ui/hand");
  hand->SetRaycastTarget(false);  // the hint never takes the finger it asks for
  hint->Hand = &hand->GetEntity();
  bt::Text* label = ui.AddLabel(root, "Text", {0.5f, 0.5f}, {0, -100}, {600, 90}, kText, 58, bt::TextAnchor::MiddleCenter);
  label->SetRichText(false);
  label->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.85f), 3.5f);
  label->GetEntity().AddBehaviour<AutoTranslate>();  // translated when shown, again on a change of language
  hint->Label = label;
  return hint;
}

// The round controller counts a round in "LevelStarts" when it starts, so at the scene's start
// the count is the rounds played before this one.
void UI_DragHint::OnStart() {
  m_wanted = Ravelin::CustomPrefs::Get(PrefKeys::LevelStarts) < kRounds;
  Show(false);
}

void UI_DragHint::Update() {
  if (!m_wanted || m_done) return;
  const Player_Input* input = Player_Input::Instance();
  if (input && input->JoyDirection().SqrMagnitude() > 0.0f) {
    m_done = true;
    Show(false);
    return;
  }
  const GameController* round = GameController::Instance();
  Show(input && round && round->GameState() == GameState::Start);
  if (!m_showing) return;
  m_time += GetTime().UnscaledDeltaTime();
  if (bt::Entity* hand = Hand.Get())
    if (auto* rect = hand->GetBehaviour<bt::RectTransform>())
      rect->SetAnchoredPosition({kSlide * bt::Mathf::Sin(m_time * 2.0f * bt::kPi / kSlideSeconds), 50.0f});
}

void UI_DragHint::Show(bool on) {
  m_showing = on;
  for (bt::Entity* e : {Hand.Get(), Label ? &Label->GetEntity() : nullptr})
    if (e && e->ActiveSelf() != on) e->SetActive(on);
}
