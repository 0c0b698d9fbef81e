// The pause overlay of a round: Escape or P, or the window losing focus or being minimised,
// stops the round's scaled time through the round controller's pause and shows resume,
// settings and quit-to-menu buttons over the round. Settings swaps the overlay's card for the
// sound and vibration switches, whose back (or Escape) brings the card again; the round stays
// paused throughout. It never takes over a pause it did not make: while the revive offer holds
// the round, a pause request does nothing, and only a pause it opened is lifted by its resume.
// With the debug panel unlocked, Escape is the panel's and P pauses.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace bt {
class Button;
class Entity;
class Scene;
}  // namespace bt

class SettingsPanel;

class PauseMenu : public bt::Behaviour {
 public:
  static PauseMenu* Instance() { return s_instance; }

  struct Widgets {
    bt::Entity* panel = nullptr;
    bt::Entity* card = nullptr;
    bt::Button* resume = nullptr;
    bt::Button* settings = nullptr;
    bt::Button* quit = nullptr;
    SettingsPanel* settingsPanel = nullptr;
  };
  explicit PauseMenu(const Widgets& widgets);

  /// The overlay shown while paused; the menu itself stays active to hear the keys.
  bt::Ref<bt::Entity> _panel;
  /// The overlay's card of buttons, hidden while the settings show.
  bt::Ref<bt::Entity> _card;
  bt::Ref<bt::Button> _resumeButton;
  bt::Ref<bt::Button> _settingsButton;
  bt::Ref<bt::Button> _quitButton;
  /// The sound and vibration switches on the overlay; its back returns to the card.
  bt::Ref<SettingsPanel> _settingsPanel;

  bool IsOpen() const { return m_open; }
  /// Whether Escape is the pause menu's now: a round runs or the overlay is open.
  static bool HoldsEscape();
  bool IsSettingsOpen() const;
  /// Opens the overlay and pauses a running round; false (nothing changed) when there is no
  /// round running, it is already paused, or the overlay is open.
  bool Pause();
  /// Closes the overlay and lets the round run on, if this overlay paused it.
  void Resume();
  /// Lifts the pause and leaves the round for the menu (through the fade that reloads it).
  void QuitToMenu();
  /// Swaps the open overlay's card for the settings; nothing while the overlay is closed.
  void OpenSettings();
  /// Brings the overlay's card back from the settings.
  void CloseSettings();

  /// Builds the hidden overlay on its own canvas above the round's screens.
  static PauseMenu* Build(bt::Scene& scene);

  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowSettings(bool shown);

  static inline PauseMenu* s_instance = nullptr;
  bool m_open = false;
};
