/*
 * Builds the shop screen's widgets and connects them to the behaviours that run them. Build lays
 * out the fixed parts (title, back button, gem balance, advertisement button) and gives ShopPanel
 * a template for the page view. Opening the shop runs BuildScroll from that template; it makes the
 * viewport, arrows, dots row and hints, and passes the page, plate and dot builders on to
 * UI_ShopFiller as further templates. Behaviours are added first and get their references
 * afterwards, so they cannot use those references while being created.
 */
#include "shop/ShopTemplates.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModelView.h"
#include "shop/ShopPanel.h"
#include "shop/UI_ShopFiller.h"
#include "shop/UI_ShopLayout.h"
#include "shop/UI_ShopPlateButton.h"
#include "shop/UI_ShopScreenIndicator.h"
#include "ui/ScreenBuilder.h"
#include "ui/UIStyle.h"
#include "ui/BackKey.h"

namespace ShopTemplates {

namespace {

// The plates' design size; the view sizes them to the screen (UI_ShopLayout), and what is on
// a plate is placed in shares of it.
constexpr bt::Vector2 kPlateSize{324, 450};

// Makes the entity as large as its parent: the anchors sit on the parent's corners and a size
// delta of 0 adds nothing. An entity without a RectTransform gets one here, so bare entities can
// be passed in.
bt::RectTransform* Stretch(bt::Entity& e) {
  auto* rt = e.GetBehaviour<bt::RectTransform>();
  if (!rt) rt = e.AddBehaviour<bt::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return rt;
}

// `e` spans the share of its parent from `min` to `max` (0,0 the bottom left, 1,1 the top right).
bt::Entity* Span(bt::Entity* e, bt::Vector2 min, bt::Vector2 max) {
  // The entity must already have a RectTransform, as there is no check here. Clearing size and
  // position drops whatever the widget was created with, leaving the anchors alone to place it.
  auto* rt = e->GetBehaviour<bt::RectTransform>();
  rt->SetAnchors(min, max);
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return e;
}

// A page: its first child holds the plates, in a grid.
void BuildPage(bt::Entity& page) {
  Stretch(page);
  bt::Entity* plates = page.GetScene().CreateEntity("Plates", &page);
  Stretch(*plates);
  auto* grid = plates->AddBehaviour<bt::GridLayout>();
  grid->SetCellSize(kPlateSize);
  grid->SetSpacing(UI_ShopLayout::kSpacing);
}

// A plate: the skin turning over its name, its icon in the top left corner; a lock over all of
// it while locked, a check in the top right while worn.
void BuildPlate(bt::Entity& root) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  root.AddBehaviour<bt::RectTransform>()->SetSizeDelta(kPlateSize);
  auto* back = root.AddBehaviour<bt::UIImage>(UIStyle::kRounded);
  back->SetColor(UIStyle::kPanelLight);
  auto* button = root.AddBehaviour<bt::Button>();
  button->SetTargetGraphic(back);
  auto* plate = root.AddBehaviour<UI_ShopPlateButton>();
  plate->_button = button;

  // On the design plate of 324 x 450 this gives 0.92 * 324 = 298 by 0.72 * 450 = 324 units,
  // directly above the name's strip, which ends at the same 0.22.
  bt::Entity* view = Span(w.AddRect(&root, "Preview", {0.5f, 0.5f}, {0, 0}, {0, 0}), {0.04f, 0.22f}, {0.96f, 0.94f});
  plate->_preview = view->AddBehaviour<bt::UIModelView>();
  plate->_preview->SetSpinSpeed(35.0f);
  plate->_preview->SetPitch(24.0f);
  plate->_preview->SetFill(1.0f);
  plate->_plateIcon = w.AddImage(&root, "Icon", {0, 1}, {0, 0}, {0, 0}, "");
  // About 65 by 63 units at design size, so nearly square; a picture of another shape keeps its
  // proportions.
  Span(&plate->_plateIcon->GetEntity(), {0.05f, 0.82f}, {0.25f, 0.96f});
  plate->_plateIcon->SetRaycastTarget(false);
  plate->_plateIcon->SetPreserveAspect(true);
  plate->_nameText = w.AddLabel(&root, "Name", {0.5f, 0}, {0, 0}, {0, 0}, "", 44);
  // Clear of the card's rounded corners and off its bottom edge, as a button's label is padded.
  Span(&plate->_nameText->GetEntity(), {0.25f, 0.08f}, {0.75f, 0.22f});
  // The name is shown as written, with no markup read out of it.
  plate->_nameText->SetRichText(false);
  plate->_nameText->SetBestFitRange(20, 44);
  plate->_nameText->SetColor(UIStyle::kText);
  // Over the preview: the lock, then the worn mark.
  plate->_blockIndicator = w.AddImage(&root, "Locked", {0.5f, 0.5f}, {0, 0}, {0, 0}, UIStyle::kRounded,
                                      bt::Color::Hex(0x0c1126, 0.62f));
  Span(&plate->_blockIndicator->GetEntity(), {0, 0}, {1, 1});
  // The cover lies over the whole plate, so it must let presses through for the plate's button to
  // get them while locked.
  plate->_blockIndicator->SetRaycastTarget(false);
  w.AddImage(&plate->_blockIndicator->GetEntity(), "Lock", {0.5f, 0.58f}, {0, 0}, {96, 96}, "icons/ui/lock")
      ->SetRaycastTarget(false);
  plate->_selectIndicator = w.AddImage(&root, "Worn", {1, 1}, {-40, -40}, {64, 64}, "icons/ui/check");
  plate->_selectIndicator->SetColor(UIStyle::kBeam);
  plate->_selectIndicator->SetRaycastTarget(false);
}

// Heights over the screen's bottom edge, clear of the banner [units: canvas units].
constexpr float kHintsY = 210.0f;
// Taking positions as centres, the dots panel (30 high) starts at 305 and the hints (140 high, at
// 210) end at 280, which leaves 25 units between them.
constexpr float kDotsY = 320.0f;

void BuildDot(bt::Entity& root) {
  root.AddBehaviour<bt::RectTransform>();
  root.AddBehaviour<bt::UIImage>("icons/ui/dot")->SetColor(UIStyle::kMuted);
}

bt::Button* Arrow(ScreenBuilder& ui, bt::Entity* parent, const char* name, float x, float turn) {
  bt::Button* arrow = ui.Widgets().AddButton(parent, name, {0.5f, 0.5f}, {x, 0}, {90, 120}, UIStyle::kRounded, "",
                                             UIStyle::kPanel);
  bt::UIImage* icon = ui.Widgets().AddImage(&arrow->GetEntity(), "Icon", {0.5f, 0.5f}, {0, 0}, {60, 60}, "icons/ui/arrow");
  icon->SetRaycastTarget(false);
  // The icon is turned, not the button; 0 degrees serves Next and 180 flips it for Previous.
  icon->GetEntity().SetLocalEulerAngles({0, 0, turn});
  return arrow;
}

void BuildScroll(bt::Entity& root) {
  ScreenBuilder ui(root.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  Stretch(root);
  auto* filler = root.AddBehaviour<UI_ShopFiller>();

  bt::Entity* viewport = w.AddRect(&root, "Pages", {0.5f, 0.5f}, {0, 0}, {880, 540});
  // Clips the pages to the viewport, so neighbouring pages stay out of sight. The arrows are
  // children of the root and not of the viewport, so they are not cut.
  viewport->AddBehaviour<bt::RectMask>();
  auto* paging = viewport->AddBehaviour<bt::PagingList>();
  bt::Entity* content = w.AddStretched(viewport, "Content");
  paging->SetContent(content->GetBehaviour<bt::RectTransform>());
  filler->_scrollSnap = paging;
  filler->_contentPanel = content;
  // Only builders are stored here; pages, plates and dots come into being when the templates are
  // instantiated.
  filler->_platesPanel = bt::Template{"Page", BuildPage};
  filler->_plateButton = bt::Template{"Plate", BuildPlate};
  filler->_dotForShop = bt::Template{"Dot", BuildDot};
  filler->_dotsPanel = w.AddRect(&root, "Dots", {0.5f, 0}, {0, kDotsY}, {300, 30});
  auto* dots = filler->_dotsPanel->AddBehaviour<bt::GridLayout>();
  dots->SetCellSize({24, 24});
  dots->SetSpacing({16, 0});
  // An eleventh dot goes to a second row.
  dots->SetColumns(10);

  // As first placed, an arrow centred 490 from the middle and 90 wide begins at 445, 5 units
  // outside the edge of the 880-wide viewport at 440.
  bt::Button* previous = Arrow(ui, &root, "Previous", -490, 180);
  bt::Button* next = Arrow(ui, &root, "Next", 490, 0);
  auto* layout = root.AddBehaviour<UI_ShopLayout>();
  layout->Root = root.GetBehaviour<bt::RectTransform>();
  layout->Viewport = viewport->GetBehaviour<bt::RectTransform>();
  layout->Previous = previous->GetEntity().GetBehaviour<bt::RectTransform>();
  layout->Next = next->GetEntity().GetBehaviour<bt::RectTransform>();
  previous->OnClick.AddListener(paging, [paging] { paging->PreviousPage(); });
  next->OnClick.AddListener(paging, [paging] { paging->NextPage(); });

  bt::Entity* hints = w.AddRect(&root, "Hints", {0.5f, 0}, {0, kHintsY}, {880, 140});
  auto* indicator = hints->AddBehaviour<UI_ShopScreenIndicator>();
  filler->_uiShopScreenIndicator = indicator;
  // The buy button, the chest hint and the all-unlocked label share the same centre, so they are
  // legible only one at a time.
  bt::Button* buy = ui.Button(hints, "Buy", {0.5f, 0.5f}, {0, 0}, {460, 130}, "", UIStyle::kBeam, UIStyle::kBeamText);
  ui.Label(&buy->GetEntity(), "Caption", {0, 0.5f}, {135, 0}, {190, 90}, "BUY", 52, UIStyle::kBeamText);
  w.AddImage(&buy->GetEntity(), "Gem", {1, 0.5f}, {-60, 0}, {60, 60}, "icons/ui/gem")->SetRaycastTarget(false);
  indicator->_forSellingPriceText = w.AddLabel(&buy->GetEntity(), "Price", {1, 0.5f}, {-175, 0}, {150, 90}, "0", 52,
                                               bt::TextAnchor::MiddleRight);
  indicator->_forSellingPriceText->SetColor(UIStyle::kBeamText);
  indicator->_forSellingButton = buy;
  indicator->m_ShortOfGemsText = ui.Label(hints, "ShortOfGems", {0.5f, 0.5f}, {290, 0}, {300, 120}, "Not enough gems",
                                          34, UIStyle::kMuted);
  indicator->_forInChestText =
      ui.Label(hints, "InChest", {0.5f, 0.5f}, {0, 0}, {860, 110}, "Win them in the chest room", 48, UIStyle::kText);
  indicator->_forRanksIcon = w.AddImage(hints, "RankIcon", {0.5f, 0.5f}, {-230, 0}, {110, 110}, "icons/ranks/bronze_1");
  indicator->_forRanksIcon->SetRaycastTarget(false);
  // The icon ends at -175 and this text starts at -160, so the two read as one line when shown
  // together.
  indicator->_forRanksText = w.AddLabel(hints, "Ranks", {0.5f, 0.5f}, {60, 0}, {440, 130}, "", 44);
  indicator->_forRanksText->SetColor(UIStyle::kText);
  indicator->_forAllUnlockedText =
      ui.Label(hints, "AllUnlocked", {0.5f, 0.5f}, {0, 0}, {860, 110}, "All skins unlocked", 48, UIStyle::kBeam);
}

}  // namespace

bt::Template Scroll() { return bt::Template{"ShopScroll", BuildScroll}; }

// The panel keeps the catalogue as a raw pointer, so it must outlive the panel. Null is accepted:
// the reward is then 0 and no new skin can be bought or worn.
ShopPanel* Build(bt::Entity& screen, StoreItemsDatabase* catalogue) {
  ScreenBuilder ui(screen.GetScene());
  bt::WidgetBuilder& w = ui.Widgets();
  auto* shop = screen.AddBehaviour<ShopPanel>();
  shop->_allPlates = catalogue;
  shop->_shopScrollTemplate = Scroll();

  // Titled by the page shown (its skin group's name), in the player's language.
  shop->_pageTitle = ui.Label(&screen, "Title", {0.5f, 1.0f}, {0, -110}, {900, 120}, "SHOP", UIStyle::kTitleSize,
                              UIStyle::kBeam);
  // This button and the add-gems one get their listeners in ShopPanel::OnStart, so both references
  // must be set before it runs.
  shop->_backButton = ui.IconButton(&screen, "Back", {0, 1}, {130, -120}, "icons/ui/back", "BACK");
  BackKey::Mark(*shop->_backButton);

  bt::UIImage* gems = ui.Plate(&screen, "Gems", {1, 1}, {-190, -80}, {300, 96}, UIStyle::kPanel);
  w.AddImage(&gems->GetEntity(), "Icon", {0, 0.5f}, {50, 0}, {64, 64}, "icons/ui/gem")->SetRaycastTarget(false);
  shop->_gemsCount = w.AddLabel(&gems->GetEntity(), "Count", {0.5f, 0.5f}, {30, 0}, {190, 80}, "0", UIStyle::kLabelSize);
  shop->_gemsCount->SetColor(UIStyle::kGem);

  // Gems for a rewarded advertisement, under the balance.
  bt::Button* add = w.AddButton(&screen, "AddGems", {1, 1}, {-190, -200}, {300, 100}, UIStyle::kRounded, "", UIStyle::kAd);
  w.AddImage(&add->GetEntity(), "Ad", {0, 0.5f}, {50, 0}, {56, 56}, "icons/ui/ad")->SetRaycastTarget(false);
  // Stands until ShopPanel::RefreshLabels writes the real amount.
  shop->_gemCountForReward = w.AddLabel(&add->GetEntity(), "Count", {0.5f, 0.5f}, {10, 0}, {130, 80}, "+0", 48);
  w.AddImage(&add->GetEntity(), "Gem", {1, 0.5f}, {-45, 0}, {50, 50}, "icons/ui/gem")->SetRaycastTarget(false);
  shop->_addgemsButoon = add;
  return shop;
}

}  // namespace ShopTemplates
