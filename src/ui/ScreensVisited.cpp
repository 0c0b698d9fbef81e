/*
 * Works on the visited-names list of the ScreenList beside the UIManager, looked up afresh on each
 * call, so nothing is cached here. Without a manager or that list, Note and Clear do nothing and
 * Names returns an empty vector.
 */
#include "ui/ScreensVisited.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "ui/ScreenList.h"
#include "ui/UIManager.h"

namespace ScreensVisited {

namespace {

ScreenList* List() {
  UIManager* manager = UIManager::Instance();
  return manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
}

}  // namespace

void Note(const std::string& name) {
  ScreenList* list = List();
  // ScreenName gives an empty name for the fade, so SwitchPanels can pass its result straight in
  // and the fade stays off the list.
  if (!list || name.empty()) return;
  if (std::find(list->Visited.begin(), list->Visited.end(), name) == list->Visited.end()) list->Visited.push_back(name);
}

std::vector<std::string> Names() {
  ScreenList* list = List();
  return list ? list->Visited : std::vector<std::string>{};
}

void Clear() {
  if (ScreenList* list = List()) list->Visited.clear();
}

const char* ScreenName(int index) {
  switch (index) {
    case ScreenList::kMenu: return "menu";
    case ScreenList::kShop: return "shop";
    case ScreenList::kSettings: return "settings";
    case ScreenList::kGame: return "game";
    case ScreenList::kEndGame: return "endgame";
    case ScreenList::kChestRoom: return "chestroom";
    default: return "";  // the fade covers a reload; it is not a screen a player visits
  }
}

}  // namespace ScreensVisited
