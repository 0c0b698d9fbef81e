// The main menu, the screen a round begins on: play, settings, shop, the game-services
// leaderboard, missions and tournament windows, the random-booster offer and the gem balance.
// It hides what the player has not unlocked yet (CheckWindow, after every load), and any
// window or screen that this build does not have.
#pragma once

#include "ui/MenuButtons.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace bt {
class Button;
class Entity;
class Text;
class UIImage;
}  // namespace bt

class MenuPanel : public MenuButtons {
 public:
  bt::Ref<bt::Button> _settingsButton, _shopButton, _leaderboardButton, _playButton, _missionsButton,
      _randomBoostButton, _tournamentButton;
  bt::Ref<bt::UIImage> _missionsButtonIndicator;
  bt::Color _simpleColor = bt::Color::White();
  bt::Color _attentionColor = bt::Color::Red();
  /// Windows opened over the menu; an empty template (no build) means this build has none.
  bt::Template _missionsPanel, _tournamentPanel;
  bt::Ref<bt::Entity> _gemsCount;
  /// Holder of the menu buttons (hidden while the tournament window is open).
  bt::Ref<bt::Entity> _menuPanel;

  static MenuPanel* Instance() { return s_instance.Get(); }

  void ShowTournament();
  void HideButtons(bool hide) override;
  void ShowMissions();
  void CheckMissionIndicator();
  void CheckWindow();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Play();
  void RaiseState(int state);
  void ShowGems();
  static void SetShown(bt::Button* button, bool shown);

  bool m_subscribed = false;
  static inline bt::Ref<MenuPanel> s_instance;
};

namespace MenuTemplates {
/// The menu screen under `parent` (a full-size panel group), with its MenuPanel.
MenuPanel* Build(bt::Entity& screen);
}  // namespace MenuTemplates
