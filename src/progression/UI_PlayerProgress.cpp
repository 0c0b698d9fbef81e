/*
 * Draws the player's rank and XP from the game manager. Every UI update event and the first start
 * lead to SetValues, which reads everything afresh, so it can be called at any time and in any
 * order.
 */
#include "progression/UI_PlayerProgress.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

void UI_PlayerProgress::OnCreate() {
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnUpdateUIAction.Subscribe(this, &UI_PlayerProgress::SetValues);
    m_subscribed = true;
  }
}

// Also when first started: the menu's template sets the widgets after creation.
void UI_PlayerProgress::OnStart() { SetValues(); }

void UI_PlayerProgress::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &UI_PlayerProgress::SetValues);
}

void UI_PlayerProgress::SetValues() {
  GameManager* manager = GameManager::Instance();
  // Without a manager the last shown values stay.
  if (!manager) return;
  _curXp = manager->PlayerXp;
  _maxXp = manager->PlayerMaxXp;
  // XP beyond the level's need is capped in the local copy only, so 620 of 500 shows as "500/500"
  // and the bar can't outgrow its parent.
  if (_maxXp < _curXp) _curXp = _maxXp;
  if (_progress) {
    auto* rect = _progress->GetEntity().GetBehaviour<bt::RectTransform>();
    auto* parent = _progress->GetEntity().Parent() ? _progress->GetEntity().Parent()->GetBehaviour<bt::RectTransform>()
                                                   : nullptr;
    if (rect && parent) {
      // A level that needs no XP shows an empty bar instead of dividing by zero.
      float fill = _maxXp > 0 ? (parent->Width() - _minBarSize) / static_cast<float>(_maxXp) * static_cast<float>(_curXp)
                              : 0.0f;
      // With a parent 450 wide, a minimum of 50 and 200 of 800 XP, the width is 400 / 800 * 200 +
      // 50 = 150.
      rect->SetSize({fill + _minBarSize, rect->Size().y});
    }
  }
  if (_XPText) {
    std::string text = std::to_string(_curXp);
    text += '/';
    text += std::to_string(_maxXp);
    _XPText->SetText(text);
  }
  // Without a current rank the old name and icon remain.
  if (manager->CurRank) {
    if (_rankText) _rankText->SetText(manager->CurRank->Name);
    if (_rankIcon) _rankIcon->SetSprite(manager->CurRank->RankIcon);
  }
}
