/*
 * Builds the game scene's screens as panels on one canvas and registers each in the ScreenList on
 * the UIManager's entity, where other code finds a screen by its index. The content of a panel
 * comes from its own template or behaviour. The UIManager with its list must exist before Build,
 * and the shop catalogue must be loaded by then if the shop is to appear.
 */
#include "game/GameScreens.h"

#include "chests/ChestRoomPanel.h"
#include "chests/ChestRoomTemplates.h"
#include "core/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/WidgetBuilder.h"
#include "progression/UIEndGame.h"
#include "services/Cheat.h"
#include "services/UI_ShareNote.h"
#include "ui/UI_ProgressNotice.h"
#include "shop/ShopTemplates.h"
#include "game/MenuPanel.h"
#include "ui/ScreenList.h"
#include "ui/SettingsPanel.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"
#include "ui/UI_RateUs.h"
#include "ui/UIStyle.h"

namespace GameScreens {

namespace {

ScreenList* List() {
  UIManager* manager = UIManager::Instance();
  return manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
}

}  // namespace

bool Build(bt::Scene& scene) {
  ScreenList* list = List();
  // Checked before anything is created, so a failed build leaves no canvas behind.
  if (!list) return false;
  bt::WidgetBuilder ui(scene);
  bt::Entity* canvas = ui.AddCanvas("GameScreens", kSortingOrder);
  canvas->AddBehaviour<UI>();

  bt::PanelGroup* menu = ui.AddPanel(canvas, "MenuPanel");
  MenuTemplates::Build(menu->GetEntity());
  CheatTemplates::Build(menu->GetEntity());
  list->Register(ScreenList::kMenu, menu);

  GameManager* manager = GameManager::Instance();
  // Without a catalogue the shop index stays unregistered, and MenuPanel, which asks the list for
  // that index, keeps its shop button hidden.
  if (manager && manager->StoreItemsDatabase) {
    bt::PanelGroup* shop = ui.AddPanel(canvas, "ShopPanel", UIStyle::kScrim);
    ShopTemplates::Build(shop->GetEntity(), manager->StoreItemsDatabase.get());
    list->Register(ScreenList::kShop, shop);
  }

  bt::PanelGroup* settings = ui.AddPanel(canvas, "SettingsPanel", UIStyle::kScrim);
  SettingsTemplates::Build(settings->GetEntity());
  list->Register(ScreenList::kSettings, settings);

  // The round's own panel: the HUD fills it.
  bt::PanelGroup* game = ui.AddPanel(canvas, "GamePanel");
  // Only the behaviour is added here; the panel is registered so that the list can already switch
  // to it.
  game->GetEntity().AddBehaviour<UIGamePlay>();
  list->Register(ScreenList::kGame, game);

  bt::PanelGroup* end = ui.AddPanel(canvas, "EndGamePanel", UIStyle::kScrim);
  end->GetEntity().AddBehaviour<UIEndGame>()->_endGamePanel = EndGameTemplates::Panel();
  list->Register(ScreenList::kEndGame, end);

  bt::PanelGroup* chests = ui.AddPanel(canvas, "ChestRoomPanel", UIStyle::kScrim);
  chests->GetEntity().AddBehaviour<ChestRoomPanel>()->_chestRoomPanel = ChestRoomTemplates::Room();
  list->Register(ScreenList::kChestRoom, chests);

  // Over every screen: the rating dialog, and the note that a share was copied.
  RateUsTemplates::Build(*canvas);
  // These two take the scene rather than the canvas, so they do not get their sorting order from
  // kSortingOrder here.
  UI_ShareNote::Build(scene);
  UI_ProgressNotice::Build(scene);
  return true;
}

}  // namespace GameScreens
