// The shop screen as the game shows it: back, title, gem balance and the add-gems offer on the
// screen's panel; the paging view (made at each opening) with one page of skin plates per
// group, page dots and arrows, and the hint area with the buy button.
#pragma once

#include "platform/core/Scene.h"

class ShopPanel;
class StoreItemsDatabase;

namespace ShopTemplates {
/// The shop screen under `screen` (a full-size panel group), with its ShopPanel.
ShopPanel* Build(bt::Entity& screen, StoreItemsDatabase* catalogue);
/// The paging shop view.
bt::Template Scroll();
}  // namespace ShopTemplates
