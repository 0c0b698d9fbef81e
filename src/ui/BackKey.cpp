#include "ui/BackKey.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UISystem.h"
#include "ui/EscapeKeyOwner.h"
#include "ui/PauseMenu.h"

void BackKey::Mark(bt::Button& button) { button.GetEntity().SetTag(kTag); }

BackKey::BackKey() { RequestTicks(bt::kTickUpdate); }

void BackKey::Update() {
  if (!GetEngine().Service<bt::Input>().GetKeyDown(bt::Key::Escape)) return;
  if (PauseMenu::HoldsEscape()) return;
  // The scene is searched only on a key press, never every frame.
  const EscapeKeyOwner* owner = GetScene().FindObjectOfType<EscapeKeyOwner>();
  if (owner && owner->OwnsEscape()) return;
  PressTopBack();
}

bool BackKey::PressTopBack() {
  const bt::UISystem& ui = GetEngine().Service<bt::UISystem>();
  const std::vector<bt::UIDrawItem> items = ui.BuildDrawList();
  // Drawn last is on top; a back button under another window is not the top one, so it must
  // also be what a press at its centre reaches.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic || !it->graphic->GetEntity().CompareTag(kTag)) continue;
    const bt::Rect& r = it->screenRect;
    bt::Selectable* hit = ui.SelectableAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    if (!hit || &hit->GetEntity() != &it->graphic->GetEntity()) continue;
    auto* button = hit->GetEntity().GetBehaviour<bt::Button>();
    if (!button || !button->IsInteractable()) continue;
    button->Press();
    return true;
  }
  return false;
}
