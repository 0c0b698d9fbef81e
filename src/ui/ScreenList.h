// The list of full-screen views on the UI root: one panel group per screen, at fixed indices,
// and the index of the screen shown last (the only history the shell keeps). The root lives
// across scene reloads; each game scene registers its screens at their indices when it loads,
// and a screen of a scene that is gone reads as none.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/PanelGroup.h"

struct UIScreen {
  /// Display name of the screen (filled by SetNames or at registration).
  std::string Name;
  bt::Ref<bt::PanelGroup> canvasGroup;
};

class ScreenList : public bt::Behaviour {
 public:
  /// The authored order of the screens; the UI graph's state behaviours name these indices.
  enum Index : int {
    kMenu = 0,
    kShop = 1,
    kSettings = 2,
    kGame = 3,
    kEndGame = 4,
    kChestRoom = 5,
    kFade = 6,
    kScreenCount = 7,
  };

  ScreenList() : Screens(kScreenCount) {}

  std::vector<UIScreen> Screens;
  /// Index of the screen shown last; the fade panel covers the first load.
  int lastScreen = kFade;
  /// Screens and windows shown since the round's last report line (see ScreensVisited).
  std::vector<std::string> Visited;

  /// Puts `group` at `index`, replacing what was there. A screen other than the one shown
  /// last starts hidden: transparent, not interactable, letting presses through.
  void Register(int index, bt::PanelGroup* group);
  /// The panel group of screen `index`, or nullptr when none is registered there (or its
  /// scene is gone, or the index is out of range).
  bt::PanelGroup* Group(int index) const;
  /// Group(index) of the UI root's list, or nullptr when there is no UI root.
  static bt::PanelGroup* RootGroup(int index);
  /// Every screen's name becomes the name of the entity holding its panel group.
  void SetNames();
};
