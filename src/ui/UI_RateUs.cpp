/*
 * Runs a rating dialog from the scene-loaded event to the player's answer. CheckShow decides
 * whether to open it; Show and Hide each set m_shown, stop the running fade and start their own. A
 * star press goes through SetStars, which stores the choice and reveals the rate button, and Rate
 * reports that choice and ends in Hide. The group, stars and buttons must be assigned before
 * OnStart, which sets the hidden state and binds the close button.
 */
#include "ui/UI_RateUs.h"

#include <string>

#include "analytics/AnaliticsManager.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Settings.h"
#include "data/DeviceServiceTexts.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "ui/ScreenBuilder.h"
#include "ui/ShareSheet.h"
#include "ui/UIStyle.h"
#include "ui/BackKey.h"

void UI_RateUs::OnCreate() {
  // Subscribed at creation: the dialog is built with its scene, before the load is announced.
  if (EventManager* hub = EventManager::Instance()) {
    hub->OnSceneLoadedAction.Subscribe(this, &UI_RateUs::CheckShow);
    m_subscribed = true;
  }
}

void UI_RateUs::OnStart() {
  // Hidden, unless the scene's load already opened it.
  if (canvasGroup && !m_shown) {
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksInput(false);
    canvasGroup->SetAlpha(0.0f);
  }
  // -1 darkens all the stars but does not touch the rate button, so that is hidden separately.
  SetStars(-1);
  if (rateButton) rateButton->SetActive(false);
  if (_closeButton) _closeButton->OnClick.AddListener(this, [this] { Hide(); });
}

void UI_RateUs::OnDestroy() {
  if (m_subscribed)
    if (EventManager* hub = EventManager::Instance()) hub->OnSceneLoadedAction.Unsubscribe(this, &UI_RateUs::CheckShow);
}

void UI_RateUs::CheckShow() {
  GameManager* manager = GameManager::Instance();
  // Without a manager or its settings the threshold is 0, so a player with no rounds started
  // passes too.
  const int needed = manager && manager->GameSettings ? manager->GameSettings->PlayerLevelForRateUs : 0;
  // The level test comes first: CanShowRateUs answers true only once per install.
  if (Ravelin::CustomPrefs::Get(PrefKeys::LevelStarts) < needed) return;
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance(); settings && settings->CanShowRateUs()) Show();
}

void UI_RateUs::SetStars(int n) {
  nStar = n;
  if (n >= 0 && rateButton) rateButton->SetActive(true);
  // With n = 2, stars 0, 1 and 2 are lit. The index is cast to int because -1 compared with an
  // unsigned index would turn into a huge number and light them all.
  for (size_t i = 0; i < stars.size(); ++i)
    if (bt::UIImage* star = stars[i].Get()) star->SetEnabled(n >= static_cast<int>(i));
}

void UI_RateUs::Show() {
  m_shown = true;
  // A fade still running would go on writing its own alpha against the new one.
  StopRoutine(m_fade);
  m_fade = StartRoutine(Fade(true));
}

void UI_RateUs::Hide() {
  m_shown = false;
  StopRoutine(m_fade);
  m_fade = StartRoutine(Fade(false));
}

void UI_RateUs::Rate() {
  // The number sent is zero-based: five stars are reported as 4.
  if (AnaliticsManager* analytics = AnaliticsManager::instance()) analytics->SendRateUsResults("new_level", nStar);
  if (nStar > 2)
    if (auto* share = ShareSheet::Instance()) share->OpenStoreLink();
  Hide();
}

bt::Routine UI_RateUs::Fade(bool show) {
  bt::PanelGroup* group = canvasGroup.Get();
  if (!group) co_return;
  // Switched before the first wait, so a closing dialog stops taking presses at once and an
  // opening one takes them while still faint.
  group->SetInteractable(show);
  group->SetBlocksInput(show);
  // Unscaled time keeps the fade moving while the game clock is stopped. At 0.1 s of 0.25 s the
  // alpha is 0.4 when showing and 0.6 when hiding.
  for (float elapsed = 0.0f; elapsed < kFadeTime; elapsed += GetTime().UnscaledDeltaTime()) {
    // The group can be destroyed during a wait, which the raw pointer would not reveal, so the
    // reference is tested again.
    if (!canvasGroup) co_return;
    group->SetAlpha(show ? elapsed / kFadeTime : (kFadeTime - elapsed) / kFadeTime);
    co_await bt::WaitFrame{};
  }
  // The loop ends once 0.25 s is reached without drawing that moment, so the exact end value is
  // set here.
  if (canvasGroup) group->SetAlpha(show ? 1.0f : 0.0f);
  m_fade = bt::kNoRoutine;
}

namespace RateUsTemplates {

UI_RateUs* Build(bt::Entity& parent) {
  ScreenBuilder ui(parent.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  bt::PanelGroup* group = w.AddPanel(&parent, "RateUsPanel", UIStyle::kScrim);
  bt::Entity* card = &ui.Plate(&group->GetEntity(), "Card", {0.5f, 0.5f}, {0, 0}, {900, 700}, UIStyle::kPanel)->GetEntity();
  ui.Label(card, "Title", {0.5f, 1}, {0, -90}, {820, 110}, DeviceServiceTexts::kRateTitle, UIStyle::kTitleSize,
           UIStyle::kBeam);
  ui.Label(card, "Question", {0.5f, 1}, {0, -200}, {820, 80}, DeviceServiceTexts::kRateQuestion, UIStyle::kLabelSize,
           UIStyle::kText);
  auto* dialog = group->GetEntity().AddBehaviour<UI_RateUs>();
  dialog->canvasGroup = group;
  // The offsets (i - 2) * 150 come to -300, -150, 0, 150 and 300, which centres the row on the
  // card.
  for (int i = 0; i < 5; ++i) {
    // A dim star to press, with the lit star over it.
    bt::Button* star = w.AddButton(card, "Star" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 2) * 150.0f, 20},
                                   {130, 130}, "icons/ui/star", "", UIStyle::kPanelLight);
    bt::UIImage* lit = w.AddImage(&star->GetEntity(), "Lit", {0.5f, 0.5f}, {0, 0}, {130, 130}, "icons/ui/star",
                                  UIStyle::kBeam);
    // The lit image covers its button and would otherwise catch the press.
    lit->SetRaycastTarget(false);
    // Pushed in loop order, so index i matches the number the click passes to SetStars.
    dialog->stars.push_back(lit);
    star->OnClick.AddListener(dialog, [dialog, i] { dialog->SetStars(i); });
  }
  bt::Button* rate =
      ui.Button(card, "Rate", {0.5f, 0}, {-200, 110}, {360, 120}, DeviceServiceTexts::kRate, UIStyle::kBeam, UIStyle::kBeamText);
  rate->OnClick.AddListener(dialog, [dialog] { dialog->Rate(); });
  dialog->rateButton = &rate->GetEntity();
  dialog->_closeButton =
      ui.Button(card, "Close", {0.5f, 0}, {200, 110}, {360, 120}, DeviceServiceTexts::kLater, UIStyle::kButton);
  BackKey::Mark(*dialog->_closeButton);  // Escape means later
  return dialog;
}

}  // namespace RateUsTemplates
