/*
 * Runs a card of settings whose switches act on the shared Settings object and then redraw from
 * it, so the panel holds no copy of their state. BuildCard makes the widgets and fills the panel's
 * references, OnStart connects the presses, and changes are announced through the EventManager hub
 * so that other screens can refresh. The same code serves the full settings screen and the smaller
 * pause card, which leaves the language references empty; that is why they are checked before use.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>

#include "platform/ui/Text.h"

#include "ui/AutoTranslate.h"

#include "ads/HouseAds.h"
#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/PrefKeys.h"
#include "core/Settings.h"
#include "data/DeviceServiceTexts.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/AutoTranslate.h"
#include "ui/Localization.h"
#include "ui/ScreenBuilder.h"
#include "ui/ShareSheet.h"
#include "ui/UIInputName.h"
#include "ui/UIStyle.h"
#include "ui/BackKey.h"

namespace {

void RaiseUpdateUI() {
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

}  // namespace

void SettingsPanel::OnStart() {
  if (_backButton)
    _backButton->OnClick.AddListener(this, [this] {
      // Read at press time, so the owner may set _onBack after the card is built.
      if (_onBack) _onBack();
      else if (EventManager* hub = EventManager::Instance()) hub->OnGameUIStateChange.Raise(GameUIState::back);
    });
  if (_soundButton) _soundButton->OnClick.AddListener(this, [this] { ChangeSound(); });
  if (_vibrationButton) _vibrationButton->OnClick.AddListener(this, [this] { ChangeVibration(); });
  if (m_LanguageButton) m_LanguageButton->OnClick.AddListener(this, [this] { NextLanguage(); });
  // BuildCard adds the panel before it makes the widgets, so an OnEnable that early finds empty
  // references and shows nothing; this draws them once they are filled.
  ShowToggles();
  ShowLanguage();
}

void SettingsPanel::OnEnable() {
  ShowToggles();
  ShowLanguage();
}

void SettingsPanel::ShowLanguage() {
  Localization* texts = Localization::Instance();
  if (m_LanguageText && texts) m_LanguageText->SetText(texts->NativeName(texts->CurrentLanguage()));
}

void SettingsPanel::NextLanguage() {
  Localization* texts = Localization::Instance();
  // An empty list must stop here: the index below would fall back to 0 and read past its end.
  if (!texts || texts->languageList.empty()) return;
  const auto& list = texts->languageList;
  auto at = std::find(list.begin(), list.end(), texts->CurrentLanguage());
  // The remainder wraps the step: with three languages, index 2 gives (2 + 1) % 3 = 0. A current
  // language that is not in the list also leads to the first.
  std::size_t next = at == list.end() ? 0 : (static_cast<std::size_t>(at - list.begin()) + 1) % list.size();
  // When the switch fails, leave before any label is touched, so texts stay in the language in
  // use.
  if (!texts->UseLanguage(list[next])) return;
  // Labels translate themselves when they start, so those already started must be told again.
  for (AutoTranslate* label : GetScene().FindObjectsOfType<AutoTranslate>(true)) label->Relocalize();
  HouseAds::Relocalize(GetEngine());
  // A player who never chose a name goes by the default name of the new language.
  if (!Ravelin::CustomPrefs::Has(PrefKeys::PlayerName))
    if (EventManager* hub = EventManager::Instance()) hub->OnPlayerNameChange.Raise();
  ShowLanguage();
  RaiseUpdateUI();  // texts set by code take the new language too
}

void SettingsPanel::ChangeSound() {
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->ChangeSound();
  // Raised after the setting has changed, so listeners read the new value.
  RaiseUpdateUI();
  ShowToggles();
}

void SettingsPanel::ChangeVibration() {
  if (Orbitra::Settings* settings = Orbitra::Settings::Instance()) settings->ChangeVibration();
  RaiseUpdateUI();
  ShowToggles();
}

void SettingsPanel::ShowToggles() {
  Orbitra::Settings* settings = Orbitra::Settings::Instance();
  if (!settings) return;
  ShowToggle(_soundToggleImage.Get(), settings->Sound());
  ShowToggle(_vibrationToggleImage.Get(), settings->Vibration());
}

void SettingsPanel::ShowToggle(bt::UIImage* image, bool on) {
  if (!image) return;
  image->SetSprite(_buttonToggles[on ? 1 : 0]);
  if (bt::Entity* knob = image->GetEntity().FindChild("Knob"))
    knob->SetLocalPosition({on ? _buttonIndicatorOffset : -_buttonIndicatorOffset, 0, 0});
}

namespace SettingsTemplates {

namespace {

bt::Button* Switch(ScreenBuilder& ui, bt::Entity* card, const char* name, float y, const char* key,
                   bt::Ref<bt::UIImage>* toggle) {
  ui.Label(card, std::string(name) + "Caption", {0.5f, 1}, {-170, y}, {440, 90}, key, UIStyle::kLabelSize,
           UIStyle::kText, bt::TextAnchor::MiddleLeft);
  // The button's own image is the toggle picture, handed out through `toggle` for ShowToggle to
  // swap. The sprite given here is only a start value.
  bt::Button* button =
      ui.Widgets().AddButton(card, name, {0.5f, 1}, {230, y}, {200, 96}, "icons/ui/toggle_on", "", bt::Color::White());
  *toggle = button->GetEntity().GetBehaviour<bt::UIImage>();
  // The knob sits right when on, left when off, as on every switch of the game (its offset is
  // set by the panel).
  ui.Widgets().AddImage(&button->GetEntity(), "Knob", {0.5f, 0.5f}, {0, 0}, {76, 76}, "icons/ui/circle")
      ->SetRaycastTarget(false);
  return button;
}

// The card's switches and back; the name field and sharing go between them on the screen.
SettingsPanel* BuildCard(bt::Entity& parent, bool screen) {
  ScreenBuilder ui(parent.GetScene());
  auto* panel = parent.AddBehaviour<SettingsPanel>();
  // The screen's extra 280 units hold the language, name and share rows, which the pause card
  // lacks.
  const bt::Vector2 size{860, screen ? 840.0f : 560.0f};
  bt::Entity* card = &ui.Plate(&parent, "Card", {0.5f, 0.5f}, {0, 0}, size, UIStyle::kPanel)->GetEntity();
  // Clear of the card's rounded top corners: a longer title shrinks.
  ui.Label(card, "Title", {0.5f, 1}, {0, -80}, {620, 110}, "SETTINGS", UIStyle::kTitleSize, UIStyle::kBeam);
  panel->_soundButton = Switch(ui, card, "Sound", -190, "SOUND", &panel->_soundToggleImage);
  panel->_vibrationButton = Switch(ui, card, "Vibration", -290, "VIBRATION", &panel->_vibrationToggleImage);
  if (screen) {
    ui.Label(card, "LanguageCaption", {0.5f, 1}, {-170, -390}, {440, 90}, "LANGUAGE", UIStyle::kLabelSize, UIStyle::kText,
             bt::TextAnchor::MiddleLeft);
    // "English" is a start text that ShowLanguage replaces; this label gets no AutoTranslate,
    // since a language is named in itself.
    panel->m_LanguageButton = ui.Widgets().AddButton(card, "Language", {0.5f, 1}, {230, -390}, {280, 90}, UIStyle::kRounded,
                                                     "English", UIStyle::kButton);
    panel->m_LanguageText = panel->m_LanguageButton->GetEntity().GetBehaviourInChildren<bt::Text>();
    UIInputNameTemplates::Build(ui, card, {0, -490});
    // Sharing copies a line about the game and the store link for the player to paste.
    ui.Button(card, "Share", {0.5f, 1}, {0, -600}, {360, 100}, DeviceServiceTexts::kShare, UIStyle::kButton)
        ->OnClick.AddListener(panel, [] {
          if (auto* share = ShareSheet::Instance())
            share->ShareText(Localization::Get(DeviceServiceTexts::kShareText), "");
        });
  }
  // Back hangs from the card's lower edge, so one position fits both sizes: 460 units below the
  // top on the 560 card, 740 on the 840 one, under the share row at 600.
  panel->_backButton =
      ui.Button(card, "Back", {0.5f, 0}, {0, 100}, {420, 130}, "BACK", UIStyle::kBeam, UIStyle::kBeamText);
  BackKey::Mark(*panel->_backButton);
  return panel;
}

}  // namespace

SettingsPanel* Build(bt::Entity& screen) { return BuildCard(screen, true); }

SettingsPanel* BuildSwitches(bt::Entity& parent) { return BuildCard(parent, false); }

}  // namespace SettingsTemplates
