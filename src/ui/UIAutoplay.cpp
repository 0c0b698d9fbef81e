/*
 * Plays through the game's screens by itself: Update asks Wanted for the button to press next,
 * waits until Reachable has accepted it for kLookTime, then feeds the input service a finger press
 * and, on the following update, its release. The presses go in as pointer input, not as direct
 * calls to a button's handler.
 */
#include "ui/UIAutoplay.h"

#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/UI_VictoryPanel.h"
#include "ufo/UFO_Autopilot.h"
#include "ui/MenuPanel.h"
#include "ui/UIAutoplayWindows.h"
#include "ui/UI_RateUs.h"

bool UIAutoplay::Reachable(const bt::Button& button, bt::Vector2* at) const {
  if (!button.GetEntity().ActiveInHierarchy() || !button.Interactable()) return false;
  if (!bt::PanelGroup::EffectiveInteractable(button.GetEntity())) return false;
  if (bt::PanelGroup::EffectiveAlpha(button.GetEntity()) < 0.99f) return false;
  const auto* rect = button.GetEntity().GetBehaviour<bt::RectTransform>();
  if (!rect) return false;
  bt::UISystem& ui = GetEngine().Service<bt::UISystem>();
  bt::Rect box = ui.ScreenRect(*rect);
  if (box.width <= 0.0f || box.height <= 0.0f) return false;
  *at = box.Center();
  // The hit test at the centre must find this very button; one covered there by another does not
  // count.
  return ui.SelectableAt(*at) == &button;
}

bt::Button* UIAutoplay::Wanted() const {
  // The rating dialog sits over everything while it is open: not now.
  if (auto* rating = GetScene().FindObjectOfType<UI_RateUs>(); rating && rating->Shown())
    return rating->_closeButton.Get();
  GameController* round = GameController::Instance();
  if (MenuPanel* menu = MenuPanel::Instance(); menu && round && round->GameState() == GameState::Ready) {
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
  bt::Input& input = GetEngine().Service<bt::Input>();
  // The release waits for its own update and uses the stored point, so it lands where the press
  // did even if the button has moved.
  if (m_down) {
    input.FeedPointerUp(kFinger, m_at);
    m_down = false;
    ++m_presses;
    return;
  }
  bt::Button* wanted = Wanted();
  bt::Vector2 at;
  if (!wanted || !Reachable(*wanted, &at)) {
    // A break in reach starts the wait over; time is not summed across gaps.
    m_looking.Reset();
    m_looked = 0.0f;
    return;
  }
  if (m_looking.Get() != wanted) {
    m_looking = wanted;
    m_looked = 0.0f;
  }
  // Unscaled time keeps the wait running while the game's clock is slowed or stopped.
  m_looked += GetTime().UnscaledDeltaTime();
  if (m_looked < kLookTime) return;
  input.FeedPointerDown(kFinger, at);
  m_down = true;
  m_at = at;
  m_looking.Reset();
  m_looked = 0.0f;
}
