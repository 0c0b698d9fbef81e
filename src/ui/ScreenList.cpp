/*
 * Keeps one panel group per fixed screen index and hands it out by index, with an empty or
 * out-of-range slot read as nullptr. RootGroup reaches the list through the UI manager's entity.
 */
#include "ui/ScreenList.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "ui/UIManager.h"

void ScreenList::Register(int index, bt::PanelGroup* group) {
  if (index < 0 || index >= static_cast<int>(Screens.size())) {
    bt::Log::Error("ScreenList: no screen index {}; the screen is not registered", index);
    return;
  }
  Screens[static_cast<size_t>(index)].canvasGroup = group;
  // A null group still empties the slot and its name.
  Screens[static_cast<size_t>(index)].Name = group ? group->GetEntity().Name() : "";
  if (!group) return;
  // Comparing with lastScreen lets a screen registered again after a reload come up visible if it
  // was the one in use.
  bool shown = index == lastScreen;
  group->SetAlpha(shown ? 1.0f : 0.0f);
  group->SetInteractable(shown);
  group->SetBlocksInput(shown);
}

bt::PanelGroup* ScreenList::Group(int index) const {
  if (index < 0 || index >= static_cast<int>(Screens.size())) return nullptr;
  return Screens[static_cast<size_t>(index)].canvasGroup.Get();
}

bt::PanelGroup* ScreenList::RootGroup(int index) {
  UIManager* manager = UIManager::Instance();
  ScreenList* list = manager ? manager->GetEntity().GetBehaviour<ScreenList>() : nullptr;
  return list ? list->Group(index) : nullptr;
}

void ScreenList::SetNames() {
  for (UIScreen& screen : Screens)
    if (bt::PanelGroup* group = screen.canvasGroup.Get()) screen.Name = group->GetEntity().Name();
}
