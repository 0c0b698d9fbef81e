/*
 * Builds the screens of the main canvas, fills them from their templates and registers their
 * panels in the ScreenList under fixed indices. Screen() later finds a panel through that same
 * list. The list is looked up at each call on the UIManager's entity, so the manager must exist
 * before Build runs.
 */
#include "ui/GameScreens.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/WidgetBuilder.h"
#include "progression/UIEndGame.h"
#include "services/Cheat.h"
#include "services/UI_ShareNote.h"
#include "ui/MenuPanel.h"
#include "ui/ScreenList.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/UI_RateUs.h"
#include "ui/UIStyle.h"

namespace GameScreens {

namespace {

// Null without a manager, and also when the manager's entity has no ScreenList; both callers check
// for it.
ScreenList* List() {
  UIManager* manager = UIManager::Instance();
  return manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
}

}  // namespace

bt::PanelGroup* Screen(int index) {
  ScreenList* list = List();
  return list ? list->Group(index) : nullptr;
}

// The list is checked before the canvas is made, so a false return leaves the scene unchanged.
bool Build(bt::Scene& scene) {
  ScreenList* list = List();
  if (!list) return false;
  bt::WidgetBuilder ui(scene);
  bt::Entity* canvas = ui.AddCanvas("GameScreens", kSortingOrder);
  canvas->AddBehaviour<UI>();

  bt::PanelGroup* menu = ui.AddPanel(canvas, "MenuPanel");
  MenuTemplates::Build(menu->GetEntity());
  // The cheat widgets go into the menu's panel and get no index of their own in the list.
  CheatTemplates::Build(menu->GetEntity());
  list->Register(ScreenList::kMenu, menu);

  bt::PanelGroup* settings = ui.AddPanel(canvas, "SettingsPanel", UIStyle::kScrim);
  SettingsTemplates::Build(settings->GetEntity());
  list->Register(ScreenList::kSettings, settings);

  // The round's own panel: the HUD fills it.
  bt::PanelGroup* game = ui.AddPanel(canvas, "GamePanel");
  game->GetEntity().AddBehaviour<UIGamePlay>();
  list->Register(ScreenList::kGame, game);

  bt::PanelGroup* end = ui.AddPanel(canvas, "EndGamePanel", UIStyle::kScrim);
  end->GetEntity().AddBehaviour<UIEndGame>()->_endGamePanel = EndGameTemplates::Panel();
  list->Register(ScreenList::kEndGame, end);

  // Over every screen: the rating dialog, and the note that a share was copied.
  RateUsTemplates::Build(*canvas);
  UI_ShareNote::Build(scene);
  return true;
}

}  // namespace GameScreens
