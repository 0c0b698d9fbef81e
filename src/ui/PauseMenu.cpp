/*
 * Opens and closes the pause overlay and announces both through the hub's OnGamePauseAction; the
 * time itself is not stopped here. Keys, lost focus and application pause all end in the same
 * Pause, and `m_open` makes repeated requests harmless. `m_open` also marks the pause as this
 * menu's own, so Resume and QuitToMenu do nothing about a pause made elsewhere. Build creates the
 * widgets first and hands them to the constructor; OnCreate then connects them.
 */
#include "ui/PauseMenu.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "core/GameUIState.h"
#include "ui/EscapeKeyOwner.h"
#include "ui/ScreenBuilder.h"
#include "ui/SettingsPanel.h"
#include "ui/UIStyle.h"

namespace {

/// Above the round's screens and the revive offer.
constexpr int kSortingOrder = 30;

// A round already stopped by something else counts as not running, which is how Pause declines
// while the revive offer holds it.
bool RoundRunning() {
  const GameController* round = GameController::Instance();
  return round && round->IsGameStarted() && !round->IsGameFinished() && !round->IsGameStoped();
}

}  // namespace

PauseMenu::PauseMenu(const Widgets& w)
    : _panel(w.panel),
      _card(w.card),
      _resumeButton(w.resume),
      _settingsButton(w.settings),
      _quitButton(w.quit),
      _settingsPanel(w.settingsPanel) {
  RequestTicks(bt::kTickUpdate);
}

void PauseMenu::OnCreate() {
  if (!s_instance) s_instance = this;
  if (bt::Button* resume = _resumeButton.Get()) resume->OnClick.AddListener(this, [this] { Resume(); });
  if (bt::Button* settings = _settingsButton.Get()) settings->OnClick.AddListener(this, [this] { OpenSettings(); });
  if (bt::Button* quit = _quitButton.Get()) quit->OnClick.AddListener(this, [this] { QuitToMenu(); });
  if (SettingsPanel* settings = _settingsPanel.Get()) settings->_onBack = [this] { CloseSettings(); };
  // Leaves the card active inside the hidden panel, so the first pause opens on the card and not
  // on the settings.
  ShowSettings(false);
  if (bt::Entity* panel = _panel.Get()) panel->SetActive(false);
}

void PauseMenu::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

bool PauseMenu::Pause() {
  if (m_open || !RoundRunning()) return false;
  // Set before the raise, so a listener that asks IsOpen already gets true.
  m_open = true;
  if (bt::Entity* panel = _panel.Get()) panel->SetActive(true);
  if (EventManager* hub = EventManager::Instance()) hub->OnGamePauseAction.Raise(true);
  return true;
}

void PauseMenu::Resume() {
  if (!m_open) return;
  m_open = false;
  // The settings may still be open when P resumes; this makes the next pause start on the card
  // again.
  ShowSettings(false);
  if (bt::Entity* panel = _panel.Get()) panel->SetActive(false);
  if (EventManager* hub = EventManager::Instance()) hub->OnGamePauseAction.Raise(false);
}

void PauseMenu::QuitToMenu() {
  if (!m_open) return;
  // Lifts the pause before the fade is requested, so listeners hear the pause end first. It also
  // clears `m_open`, so a second press of the button stops at the check above.
  Resume();
  if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(GameUIState::fade);
}

// Both halves are needed: once the pause has stopped the round, RoundRunning is false and only
// `m_open` keeps BackKey from acting on the same key press.
bool PauseMenu::HoldsEscape() { return RoundRunning() || (s_instance && s_instance->m_open); }

bool PauseMenu::IsSettingsOpen() const {
  const SettingsPanel* settings = _settingsPanel.Get();
  return m_open && settings && settings->GetEntity().ActiveSelf();
}

void PauseMenu::OpenSettings() {
  if (m_open) ShowSettings(true);
}

void PauseMenu::CloseSettings() { ShowSettings(false); }

// The settings and the card are switched together, in opposite senses, so they take turns on the
// overlay.
void PauseMenu::ShowSettings(bool shown) {
  if (SettingsPanel* settings = _settingsPanel.Get()) settings->GetEntity().SetActive(shown);
  if (bt::Entity* card = _card.Get()) card->SetActive(!shown);
}

// Escape steps back one level: from the settings to the card, then from the card to the round. P
// skips the middle step and resumes straight from the settings. When both go down in one frame, P
// decides.
void PauseMenu::Update() {
  const bt::Input& input = GetEngine().Service<bt::Input>();
  const bool p = input.GetKeyDown(bt::Key::P);
  if (!p && !input.GetKeyDown(bt::Key::Escape)) return;
  // With the debug panel unlocked, Escape keeps its debug meaning; P still pauses. The scene
  // is searched only on a key press, never every frame.
  const EscapeKeyOwner* owner = p ? nullptr : GetScene().FindObjectOfType<EscapeKeyOwner>();
  if (owner && owner->OwnsEscape()) return;
  if (!p && IsSettingsOpen()) CloseSettings();
  else if (m_open) Resume();
  else Pause();
}

// Regaining focus does not resume: the overlay waits for the player. If the application pause
// arrives as well, the second request finds the overlay open and changes nothing.
void PauseMenu::OnApplicationFocus(bool focused) {
  if (!focused) Pause();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

PauseMenu* PauseMenu::Build(bt::Scene& scene) {
  ScreenBuilder ui(scene);
  bt::Entity* canvas = ui.Widgets().AddCanvas("PauseCanvas", kSortingOrder);
  bt::Entity* panel = scene.CreateEntity("PausePanel", canvas);
  auto* rect = panel->AddBehaviour<bt::RectTransform>();
  // Anchors at opposite corners with no extra size make the panel cover the whole canvas.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // The scrim takes every press while paused: nothing under it steers or clicks.
  panel->AddBehaviour<bt::UIImage>()->SetColor(UIStyle::kScrim);
  panel->AddBehaviour<bt::PanelGroup>();
  Widgets w;
  w.panel = panel;
  w.card = &ui.Plate(panel, "Card", {0.5f, 0.5f}, {0, 0}, {760, 700}, UIStyle::kPanel)->GetEntity();
  ui.Label(w.card, "Title", {0.5f, 1}, {0, -100}, {700, 120}, "PAUSED", UIStyle::kTitleSize);
  w.resume = ui.Button(w.card, "Resume", {0.5f, 1}, {0, -270}, {520, 140}, "RESUME", UIStyle::kBeam, UIStyle::kBeamText);
  w.settings = ui.Button(w.card, "Settings", {0.5f, 1}, {0, -430}, {520, 120}, "SETTINGS", UIStyle::kButton);
  w.quit = ui.Button(w.card, "Quit", {0.5f, 0}, {0, 110}, {520, 120}, "QUIT TO MENU", UIStyle::kButton);
  bt::Entity* settings = ui.Widgets().AddStretched(panel, "Settings");
  w.settingsPanel = SettingsTemplates::BuildSwitches(*settings);
  // The menu sits on the canvas, which stays active while the overlay is hidden.
  return canvas->AddBehaviour<PauseMenu>(w);
}
