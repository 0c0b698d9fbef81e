/*
 * Each Update asks Wanted for the one button that suits the current scene, has Reachable confirm
 * that a press would land on it, and presses once the same button has stayed reachable for
 * kLookTime. A press spans two ticks: the pointer goes down at the button's centre, and the next
 * tick lifts it at the same stored point before looking at anything else. Wanted goes by priority,
 * with the rating dialog ahead of the chest room, the shop, the menu with its windows and the
 * round-end panel.
 */
#include "game/UIAutoplay.h"

#include "chests/ChestButton.h"
#include "chests/ChestRoom.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/StoreItemsDatabase.h"
#include "missions/UI_MissionPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/UI_VictoryPanel.h"
#include "shop/ShopPanel.h"
#include "shop/UI_ShopScreenIndicator.h"
#include "tournament/UI_TournamentPanel.h"
#include "ufo/UFO_Autopilot.h"
#include "game/MenuPanel.h"
#include "game/UIAutoplayWindows.h"
#include "ui/UI_RateUs.h"

// `at` may be written even when the result is false, since the hit test needs the point first; use
// it only on true.
bool UIAutoplay::Reachable(const bt::Button& button, bt::Vector2* at) const {
  if (!button.GetEntity().ActiveInHierarchy() || !button.Interactable()) return false;
  if (!bt::PanelGroup::EffectiveInteractable(button.GetEntity())) return false;
  // A panel still fading in fails here, so the look time starts only once it is practically
  // opaque.
  if (bt::PanelGroup::EffectiveAlpha(button.GetEntity()) < 0.99f) return false;
  const auto* rect = button.GetEntity().GetBehaviour<bt::RectTransform>();
  if (!rect) return false;
  bt::UISystem& ui = GetEngine().Service<bt::UISystem>();
  bt::Rect box = ui.ScreenRect(*rect);
  if (box.width <= 0.0f || box.height <= 0.0f) return false;
  *at = box.Center();
  // The button itself must be what the UI finds at its centre; anything selectable lying over that
  // point makes this false.
  return ui.SelectableAt(*at) == &button;
}

namespace {

// In the chest room: the free chest, then the way out.
bt::Button* ChestRoomButton(const ChestRoom& room) {
  // Takes the first unopened chest in list order; once none is left, a free room falls through to
  // the continue button too.
  if (room.IsFree)
    for (const bt::Ref<ChestButton>& chest : room._chests)
      if (chest && !chest->_isOpened) return chest->_chestButton.Get();
  return room.ContinueButton.Get();
}

bool CanBuySkin() {
  GameManager* manager = GameManager::Instance();
  StoreItemsDatabase* catalogue = manager ? manager->StoreItemsDatabase.get() : nullptr;
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  // Exactly the price is enough: at a price of 500, 500 gems pass and 499 do not.
  return catalogue && settings && catalogue->ClosedUFOExistForShop() && settings->Gems() >= catalogue->OpenUFOPrice();
}

// In the shop: turn to the shop page and buy while a skin is affordable, then go back.
bt::Button* ShopButton(const ShopPanel& shop) {
  bt::Entity* scroll = shop._shopScroll.Get();
  if (!CanBuySkin() || !scroll) return shop._backButton.Get();
  auto* paging = scroll->GetBehaviourInChildren<bt::PagingList>();
  // Pages turn back one press at a time: from page 2, "Previous" is wanted on pages 2 and 1, and
  // the selling button on page 0.
  if (paging && paging->CurrentPage() > 0)
    if (bt::Entity* previous = scroll->FindChild("Previous")) return previous->GetBehaviour<bt::Button>();
  auto* hints = scroll->GetBehaviourInChildren<UI_ShopScreenIndicator>();
  return hints ? hints->_forSellingButton.Get() : shop._backButton.Get();
}

}  // namespace

bt::Button* UIAutoplay::Wanted() const {
  // Nothing is pressed while a round is being played: skip the scene searches below, which
  // would find nothing there, every frame.
  GameController* round = GameController::Instance();
  if (round && round->IsGameStarted() && !round->IsGameFinished()) return nullptr;
  // The rating dialog sits over everything while it is open: not now.
  if (auto* rating = GetScene().FindObjectOfType<UI_RateUs>(); rating && rating->Shown())
    return rating->_closeButton.Get();
  if (auto* room = GetScene().FindObjectOfType<ChestRoom>()) return ChestRoomButton(*room);
  if (auto* shop = GetScene().FindObjectOfType<ShopPanel>(); shop && shop->_shopScroll) return ShopButton(*shop);
  if (MenuPanel* menu = MenuPanel::Instance(); menu && round && round->GameState() == GameState::Ready) {
    // An affordable skin comes first: out of the tournament window (it opens by itself during
    // a series) and into the shop, once no missions window is open.
    bt::Button* shop = menu->_shopButton.Get();
    // With a missions window open this is skipped, so the window chooser below deals with that
    // window first.
    if (CanBuySkin() && shop && shop->GetEntity().ActiveSelf() && !GetScene().FindObjectOfType<UI_MissionPanel>()) {
      auto* tournament = GetScene().FindObjectOfType<UI_TournamentPanel>();
      if (!tournament) return shop;
      if (!tournament->Animating() && tournament->_backButton) return tournament->_backButton.Get();
    }
    if (bt::Button* window = UIAutoplayWindows::Wanted(*menu, GetScene())) return window;
    return menu->_playButton.Get();
  }
  if (round && round->IsGameFinished())
    if (auto* panel = GetScene().FindObjectOfType<UI_VictoryPanel>()) {
      if (panel->m_CollectButton && panel->m_CollectButton->GetEntity().ActiveInHierarchy())
        return panel->m_CollectButton.Get();
      return panel->m_OpenChestButton.Get();
    }
  return nullptr;
}

void UIAutoplay::OnStart() { UFO_Autopilot::FlyEveryPlayer(); }

void UIAutoplay::Update() {
  if (!m_pressButtons) return;
  bt::Input& input = GetEngine().Service<bt::Input>();
  // The release comes before any new choice, so the finger never stays down when the press has
  // already closed the button's screen.
  if (m_down) {
    input.FeedPointerUp(kFinger, m_at);
    m_down = false;
    ++m_presses;
    return;
  }
  bt::Button* wanted = Wanted();
  bt::Vector2 at;
  // A single tick without a reachable button drops the time gathered so far; the look has to be
  // unbroken.
  if (!wanted || !Reachable(*wanted, &at)) {
    m_looking.Reset();
    m_looked = 0.0f;
    return;
  }
  if (m_looking.Get() != wanted) {
    m_looking = wanted;
    m_looked = 0.0f;
  }
  // Unscaled time keeps the wait the same when the game is slowed or paused. The first tick counts
  // too: with 0.2 s frames the sum runs 0.2, 0.4, 0.6 and the press falls on the third.
  m_looked += GetTime().UnscaledDeltaTime();
  if (m_looked < kLookTime) return;
  input.FeedPointerDown(kFinger, at);
  m_down = true;
  m_at = at;
  m_looking.Reset();
  m_looked = 0.0f;
}
