// The settings screen: sound and vibration switches that act and persist at once, the
// language (each named in itself; a press steps to the next, applied at once and kept), the
// player's name, and back to the menu. The pause overlay shows the switches on a card of its
// own, whose back returns to the overlay.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Entity;
class Text;
class UIImage;
}  // namespace bt

class SettingsPanel : public bt::Behaviour {
 public:
  bt::Ref<bt::Button> _backButton, _soundButton, _vibrationButton;
  /// Horizontal offset of the toggle knob [canvas units].
  float _buttonIndicatorOffset = 40.0f;
  /// Index 0 = off, 1 = on.
  std::array<std::string, 2> _buttonToggles{"icons/ui/toggle_off", "icons/ui/toggle_on"};
  bt::Ref<bt::UIImage> _soundToggleImage, _vibrationToggleImage;
  /// The language choice: its label names the language in use in itself (absent on the pause card).
  bt::Ref<bt::Button> m_LanguageButton;
  bt::Ref<bt::Text> m_LanguageText;
  /// What back does; unset, it requests the `back` screen.
  std::function<void()> _onBack;

  void OnStart() override;
  /// Shows the switches as they stand: another settings card may have changed them.
  void OnEnable() override;
  void ChangeSound();
  void ChangeVibration();
  /// Switches to the table's next language (after the last, the first) and translates the
  /// screens at once.
  void NextLanguage();

 private:
  void ShowToggle(bt::UIImage* image, bool on);
  void ShowToggles();
  void ShowLanguage();
};

namespace SettingsTemplates {
/// The settings screen under `screen`, with its SettingsPanel.
SettingsPanel* Build(bt::Entity& screen);
/// The sound and vibration switches and back on a card under `parent`, with its SettingsPanel.
SettingsPanel* BuildSwitches(bt::Entity& parent);
}  // namespace SettingsTemplates
