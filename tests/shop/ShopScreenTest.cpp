// The shop screen built from the game's own templates: the pages and plates it makes from the
// catalogue, wearing skins (the player's saucer changes at once), buying a random skin, the
// hints of each page and gems for an advertisement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PrefsScope.h"
#include "core/RoundDoubles.h"
#include "core/Settings.h"
#include "core/TestCatalogue.h"
#include "game/GameRoundParts.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIModelView.h"
#include "platform/ui/WidgetBuilder.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTemplates.h"
#include "shop/ShopWidgets.h"
#include "shop/UI_ShopFiller.h"
#include "shop/UI_ShopLayout.h"
#include "shop/UI_ShopPlateButton.h"
#include "shop/UI_ShopScreenIndicator.h"
#include "ufo/UFO_Logic.h"
#include "ui/HorizontalItemSelector.h"

namespace {

using Ravelin::CustomPrefs;

// At 0.05 s a frame, a delay of a tenth of a second spans two frames, so a test can look both
// before and after it runs out.
constexpr float kDt = 0.05f;

// A catalogue of 3 shop, 2 chest and 2 rank skins at 100 gems a step; the starter S0 worn; a
// ladder whose rank 2 grants a skin; the player's saucer with its model.
class Shop : public ::testing::Test {
 protected:
  // Builds the whole round around one catalogue: the manager owns it, and the settings, the round
  // and the shop panel get the same pointer. A skin opened through `catalogue` in a test is
  // therefore seen by all of them. The event hub comes first because the tests open the shop by
  // raising an event on it.
  Shop() {
    bt::Scene& scene = engine.GetScene();
    hub = scene.CreateEntity("hub")->AddBehaviour<EventManager>();
    services = std::make_unique<RoundServices>(engine);
    services->ads->Init();
    manager = scene.CreateEntity("manager")->AddBehaviour<GameManager>();
    manager->StoreItemsDatabase = MakeCatalogue(3, 2, 2);
    catalogue = manager->StoreItemsDatabase.get();
    // A minimal model for every skin, yet both behaviours matter: Model() recognises the worn
    // saucer by its UFO_Logic, and the test of the hidden saucer counts its MeshRenderer among
    // what is drawn.
    for (StoreUFO* skin : catalogue->AllUFOList)
      skin->Template.build = [](bt::Entity& e) {
        e.AddBehaviour<UFO_Logic>();
        e.AddBehaviour<bt::MeshRenderer>();
      };
    manager->RanksDatabase = std::make_unique<RanksDatabase>();
    // Only the last of the three ranks, index 2, grants a skin, so the rank hint has one rank to
    // name until the player's level reaches 2.
    for (auto kind : {RankRewardType::gold, RankRewardType::gold, RankRewardType::skin})
      manager->RanksDatabase->Ranks.push_back(Rank{"SILVER II", 100, kind, 50, "icon", "icons/ranks/silver_2"});
    scene.CreateEntity("settings")->AddBehaviour<Orbitra::Settings>(catalogue);
    round = scene.CreateEntity("round")->AddBehaviour<GameController>();
    round->Parts = &GameRoundParts::Instance();
    round->m_shopData = catalogue;
    player = scene.CreateEntity("player");
    round->SetPlayer(player);
    bt::WidgetBuilder ui(scene);
    panel = ShopTemplates::Build(ui.AddPanel(ui.AddCanvas("c", 0), "Shop")->GetEntity(), catalogue);
    // Records every state raised on the hub, those raised by the tests included: Open() itself
    // adds a `shop`. Tests that compare the whole list clear it first.
    hub->OnGameUIStateChange.Subscribe(this, [this](GameUIState s) { requests.push_back(s); });
    engine.Frame(kDt);
    // Written after the first frame, so these values stand whatever start-up stored.
    // SetSelectedUFO then gives the player the model of S0, which has to be there before a test
    // adds other children to the player.
    CustomPrefs::SetString("SelectedUFO", "S0");
    CustomPrefs::SetInt("Gems", 0);
    round->SetSelectedUFO();
  }

  // Opens the shop as the game does, by the state event, and gives it two frames before looking
  // for the filler. Returns null when no view was made, so a test can assert on it instead of
  // crashing.
  UI_ShopFiller* Open() {
    hub->OnGameUIStateChange.Raise(GameUIState::shop);
    engine.Frame(kDt);
    engine.Frame(kDt);
    return panel->_shopScroll ? panel->_shopScroll->GetBehaviourInChildren<UI_ShopFiller>() : nullptr;
  }
  // Valid only while the shop is open, since it reads through `_shopScroll` unchecked. Each
  // opening makes a new view, so fetch the hints again after reopening.
  UI_ShopScreenIndicator* Hints() { return panel->_shopScroll->GetBehaviourInChildren<UI_ShopScreenIndicator>(); }
  // A missing element counts as not shown. An expectation that something is hidden therefore also
  // passes when it is absent.
  static bool Shown(bt::Entity* e) { return e && e->ActiveSelf(); }
  template <class T>
  static bool Shown(const bt::Ref<T>& w) { return w && w->GetEntity().ActiveSelf(); }
  std::string Worn() { return CustomPrefs::GetString("SelectedUFO", ""); }
  // The name of the first living child that carries UFO_Logic, such as "model_S0", or an empty
  // string when there is none. The IsAlive check passes over a model that has been removed but is
  // still listed among the children.
  std::string Model() {
    for (bt::Entity* child : player->Children())
      if (child->GetBehaviour<UFO_Logic>() && child->IsAlive()) return child->Name();
    return "";
  }
  int Gems() { return CustomPrefs::GetInt("Gems", 0); }

  // The order of the members matters: they are destroyed in reverse, so the services go before the
  // engine they were built on, and the preferences scope outlives both.
  PrefsScope prefs;
  bt::Engine engine;
  // The plain pointers here own nothing. They point to objects held by the engine's scene or, for
  // the catalogue, by the manager.
  EventManager* hub;
  std::unique_ptr<RoundServices> services;
  GameManager* manager;
  StoreItemsDatabase* catalogue;
  GameController* round;
  bt::Entity* player;
  ShopPanel* panel;
  std::vector<GameUIState> requests;
};

TEST_F(Shop, OpensOnThePageOfTheWornSkinWithAPlatePerSkin) {
  // C1 is opened and worn before the shop opens, because the page to start on is chosen from the
  // worn skin at that moment.
  catalogue->OpenUFO("C1", "chest");
  CustomPrefs::SetString("SelectedUFO", "C1");
  UI_ShopFiller* filler = Open();
  ASSERT_NE(filler, nullptr);
  // 3 shop, 2 chest and 2 rank skins make 7 plates, spread over three pages: 0 shop, 1 chest, 2
  // ranks.
  ASSERT_EQ(filler->AllButtons.size(), 7u);
  EXPECT_EQ(filler->_scrollSnap->CurrentPage(), 1) << "the chest page";
  EXPECT_EQ(filler->_scrollSnap->PageCount(), 3);
  EXPECT_EQ(Hints()->ShownPage(), 1);
  EXPECT_TRUE(Shown(Hints()->_forInChestText)) << "a chest skin is still locked";
  EXPECT_FALSE(Shown(Hints()->_forSellingButton));
  for (const auto& plate : filler->AllButtons) {
    const bool open = catalogue->GetUFOByName(plate->_plateName)->IsOpen;
    SCOPED_TRACE(plate->_plateName);
    // Open skins are S0 and C1 here. Their plates take presses and show no block, the other five
    // are the reverse, and only C1 carries the selection mark.
    EXPECT_EQ(plate->_button->Interactable(), open);
    EXPECT_EQ(Shown(plate->_blockIndicator), !open);
    EXPECT_EQ(Shown(plate->_selectIndicator), plate->_plateName == "C1");
    EXPECT_NE(plate->_preview->Model(), nullptr) << "shown as its 3D model";
  }
  // Rebuilt at every opening.
  bt::Entity* first = panel->_shopScroll.Get();
  hub->OnGameUIStateChange.Raise(GameUIState::shop);
  engine.Frame(kDt);
  EXPECT_NE(panel->_shopScroll.Get(), first);
}

TEST_F(Shop, TappingAnOpenSkinWearsItAndTappingTheWornOneCloses) {
  catalogue->OpenUFO("S1", "shop");
  UI_ShopFiller* filler = Open();
  filler->Plate("S2")->_button->Press();
  EXPECT_EQ(Worn(), "S0") << "a locked plate takes no press";
  filler->Plate("S1")->_button->Press();
  engine.Frame(kDt);
  EXPECT_EQ(Worn(), "S1");
  EXPECT_EQ(Model(), "model_S1") << "the saucer changes at once";
  EXPECT_TRUE(Shown(filler->Plate("S1")->_selectIndicator));
  EXPECT_FALSE(Shown(filler->Plate("S0")->_selectIndicator));
  EXPECT_TRUE(panel->_shopScroll) << "the shop stays open";
  // Drops the `shop` request left by Open(), so the list below holds just what the second press
  // causes.
  requests.clear();
  filler->Plate("S1")->_button->Press();
  // No frame runs between the press and this check: the reference is already empty when Press()
  // returns.
  EXPECT_FALSE(panel->_shopScroll);
  EXPECT_EQ(requests, std::vector<GameUIState>{GameUIState::back});
}

TEST_F(Shop, BuyingUnlocksAndWearsARandomShopSkinAtAGrowingPrice) {
  UI_ShopFiller* filler = Open();
  UI_ShopScreenIndicator* hints = Hints();
  ASSERT_TRUE(Shown(hints->_forSellingButton));
  EXPECT_EQ(hints->_forSellingPriceText->GetText(), "100") << "one skin open: one price step";
  // One gem below the price of 100, the nearest balance that must still be refused.
  CustomPrefs::SetInt("Gems", 99);
  hints->ChangeValues(0);  // as a change of the balance refreshes it
  EXPECT_FALSE(hints->_forSellingButton->IsInteractable()) << "short of gems: it looks disabled";
  EXPECT_TRUE(Shown(hints->m_ShortOfGemsText)) << "and says why";
  // Pressed although it looks disabled, to show that the purchase itself checks the balance and
  // does not rely on the button's looks.
  hints->_forSellingButton->Press();
  EXPECT_EQ(Gems(), 99) << "not enough gems: nothing happens";
  EXPECT_EQ(catalogue->OpenedCount(), 1);

  CustomPrefs::SetInt("Gems", 350);
  hints->ChangeValues(0);
  EXPECT_TRUE(hints->_forSellingButton->IsInteractable());
  EXPECT_FALSE(Shown(hints->m_ShortOfGemsText));
  hints->_forSellingButton->Press();
  engine.Frame(kDt);
  // 350 - 100 = 250. The next price is 200, as two skins are open by then, and the second purchase
  // leaves 250 - 200 = 50.
  EXPECT_EQ(Gems(), 250);
  EXPECT_EQ(catalogue->OpenedCount(), 2);
  // The choice is random, but with S0 open only S1 and S2 are left in the shop group, so the
  // checks below follow whichever was picked.
  const std::string bought = Worn();
  ASSERT_TRUE(bought == "S1" || bought == "S2") << bought;
  EXPECT_EQ(Model(), "model_" + bought);
  EXPECT_TRUE(filler->Plate(bought)->_button->Interactable());
  EXPECT_TRUE(Shown(filler->Plate(bought)->_selectIndicator));
  // The flags stand in catalogue order S0, S1, S2: buying S2 gives [true,false,true].
  const std::string saved = bought == "S1" ? "[true,true,false]" : "[true,false,true]";
  EXPECT_NE(CustomPrefs::GetString("SavedSkins", "").find(saved), std::string::npos) << "saved";
  EXPECT_EQ(hints->_forSellingPriceText->GetText(), "200");
  EXPECT_NE(services->analytics->Last("skin_unlock"), nullptr);

  hints->_forSellingButton->Press();
  EXPECT_EQ(Gems(), 50);
  EXPECT_FALSE(Shown(hints->_forSellingButton));
  EXPECT_TRUE(Shown(hints->_forAllUnlockedText)) << "the last shop skin is bought";
  // With none left, a purchase takes no gems.
  CustomPrefs::SetInt("Gems", 1000);
  // Called on the panel directly, since the buy button is hidden once the shop group is complete.
  panel->OpenRandom();
  EXPECT_EQ(Gems(), 1000);
}

TEST_F(Shop, HintsFollowThePageATenthOfASecondAfterItChanges) {
  UI_ShopFiller* filler = Open();
  UI_ShopScreenIndicator* hints = Hints();
  filler->_scrollSnap->GoToPage(2);
  EXPECT_EQ(hints->ShownPage(), 0);
  // 0.05 s after the page change the hints still show page 0. The further 0.1 s below brings the
  // total to 0.15 s, past the delay.
  engine.Frame(kDt);
  EXPECT_EQ(hints->ShownPage(), 0);
  engine.RunSeconds(0.1f, kDt);
  EXPECT_EQ(hints->ShownPage(), 2);
  EXPECT_TRUE(Shown(hints->_forRanksText));
  EXPECT_EQ(hints->_forRanksText->GetText(), "next on\nSILVER II");
  EXPECT_EQ(hints->_forRanksIcon->Sprite(), "icons/ranks/silver_2");
  // The level is changed behind the hints' back, so ChangeValues has to be called for them to read
  // it.
  manager->PlayerLevel = 2;  // past the last skin rank
  hints->ChangeValues(2);
  EXPECT_TRUE(Shown(hints->_forAllUnlockedText));
  // The catalogue has pages 0 to 2. For an index beyond them every hint must go, the one shown
  // just before included.
  hints->ChangeValues(7);
  for (bt::Entity* e : {&hints->_forSellingButton->GetEntity(), &hints->_forInChestText->GetEntity(),
                        &hints->_forRanksText->GetEntity(), &hints->_forAllUnlockedText->GetEntity()})
    EXPECT_FALSE(Shown(e)) << "no hints for a page past the groups";
}

TEST_F(Shop, GemsForAWatchedAdvertisementGrowWithTheOpenSkins) {
  Open();
  catalogue->OpenUFO("S1", "shop");
  // OpenUFO was called on the catalogue after the shop opened, so the label needs this event to
  // count the second open skin.
  hub->OnUpdateUIAction.Raise();
  EXPECT_EQ(panel->_gemCountForReward->GetText(), "+20");
  services->network->rewardedReady = true;
  panel->_addgemsButoon->Press();
  ASSERT_EQ(services->network->Count("show rewarded"), 1);
  services->network->listener->OnRewardedHidden();  // closed before the reward
  // Time enough for a late payment to show up: with no reward earned, the balance must still be 0
  // after it.
  engine.RunSeconds(1.5f, kDt);
  EXPECT_EQ(Gems(), 0);
  services->network->rewardedReady = true;
  panel->_addgemsButoon->Press();
  services->network->WatchRewarded();
  engine.RunSeconds(1.5f, kDt);
  // The sum paid equals the "+20" promised on the label, and the balance text follows without a
  // further refresh event.
  EXPECT_EQ(Gems(), 20);
  EXPECT_EQ(panel->_gemsCount->GetText(), "20");
}

// The worn saucer waits in the menu behind the shop: hidden while the shop is open, a skin
// worn meanwhile included, and back as it was after (what was off stays off).
TEST_F(Shop, HidesTheWornSaucerWhileOpenAndShowsItAsItWasAfter) {
  catalogue->OpenUFO("S1", "shop");
  // Two more renderers beside the model, one on and one off. Together they show that closing the
  // shop restores each renderer's earlier state rather than switching all of them on.
  auto* ring = engine.GetScene().CreateEntity("ring", player)->AddBehaviour<bt::MeshRenderer>();
  auto* shield = engine.GetScene().CreateEntity("shield", player)->AddBehaviour<bt::MeshRenderer>();
  shield->SetEnabled(false);
  // Names what is visible under the player, in the order of its children. That is why the ring
  // comes after model_S0 at first but before model_S1, which is added later.
  auto drawn = [&] {
    std::vector<std::string> names;
    for (bt::Renderer* r : player->GetBehavioursInChildren<bt::Renderer>())
      if (r->Enabled() && r->IsAlive()) names.push_back(r->GetEntity().Name());
    return names;
  };
  ASSERT_EQ(drawn(), (std::vector<std::string>{"model_S0", "ring"}));
  UI_ShopFiller* filler = Open();
  EXPECT_TRUE(drawn().empty());
  filler->Plate("S1")->_button->Press();
  engine.Frame(kDt);
  EXPECT_EQ(Model(), "model_S1");
  EXPECT_TRUE(drawn().empty()) << "the new skin stays hidden behind the shop";
  panel->_backButton->Press();
  engine.Frame(kDt);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"ring", "model_S1"}));
  EXPECT_FALSE(shield->Enabled());
  EXPECT_TRUE(ring->Enabled());
}

TEST_F(Shop, TitleNamesTheSkinGroupOfThePageShown) {
  UI_ShopFiller* filler = Open();
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(panel->_pageTitle->GetText(), catalogue->AllUfos[0].Name);
  filler->_scrollSnap->GoToPage(2);
  // Read without a frame in between: the title changes with the page, while the hints wait their
  // tenth of a second.
  EXPECT_EQ(panel->_pageTitle->GetText(), catalogue->AllUfos[2].Name) << "at once, with the dots";
}

// The plates fill the screen they are on: big cards in a row on a landscape screen, a grid on
// a phone held upright, never past the pages' room nor the arrows beside it.
struct ScreenCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  int width, height;  // [pixels]
  int columns;        // of the shop page's 3 plates
  float minPlateWidth;  // [canvas units]
};

// WithParamInterface adds the parameter alone, because Shop already derives from testing::Test.
class ShopOnScreen : public Shop, public ::testing::WithParamInterface<ScreenCase> {};

// Built from two opposite corners, 0 and 2, with the depth dropped. It describes the element
// exactly only when it is not rotated.
bt::Rect WorldRect(const bt::RectTransform& rt) {
  bt::Vector3 corners[4];
  rt.GetWorldCorners(corners);
  return bt::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

// Touching edges count as inside, and the slack absorbs rounding in the layout's sums.
bool Inside(const bt::Rect& inner, const bt::Rect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
         inner.Max().y <= outer.Max().y + kSlack;
}

TEST_P(ShopOnScreen, PlatesFillTheRoomBetweenTheBars) {
  const ScreenCase& c = GetParam();
  // Set before the shop opens, so the view is made for this screen from the start.
  engine.Service<bt::Input>().SetScreenSize(c.width, c.height);
  UI_ShopFiller* filler = Open();
  ASSERT_NE(filler, nullptr);
  engine.Frame(kDt);
  auto* layout = panel->_shopScroll->GetBehaviourInChildren<UI_ShopLayout>();
  ASSERT_NE(layout, nullptr);
  const bt::Rect room = WorldRect(*layout->Viewport);
  const bt::Rect screen = WorldRect(*layout->Root);
  EXPECT_GT(room.width * room.height, 0.35f * screen.width * screen.height) << "the pages take the screen";
  // An arrow may touch the room's edge: the common area then has no width or no height, and only
  // an overlap in both directions fails.
  for (const bt::Ref<bt::RectTransform>& arrow : {layout->Previous, layout->Next}) {
    const bt::Rect a = WorldRect(*arrow);
    const bt::Rect common = bt::Rect::Intersect(a, room);
    EXPECT_FALSE(common.width > 0.0f && common.height > 0.0f) << "an arrow beside the pages";
    EXPECT_TRUE(Inside(a, screen)) << "and on the screen";
  }
  // The parent of S0's plate is the grid of the shop page alone, so the expected columns are for 3
  // plates, not 7.
  const auto* grid = filler->Plate("S0")->GetEntity().Parent()->GetBehaviour<bt::GridLayout>();
  EXPECT_EQ(grid->Columns(), c.columns);
  EXPECT_GE(filler->Plate("S0")->GetEntity().GetBehaviour<bt::RectTransform>()->Width(), c.minPlateWidth);
  ASSERT_EQ(filler->_scrollSnap->CurrentPage(), 0);
  for (const auto& plate : filler->AllButtons) {
    // The other pages' plates lie outside the visible room and would fail the check. The first
    // letter of the name tells the groups apart.
    if (plate->_plateName[0] != 'S') continue;  // the shop page's plates are the ones shown
    EXPECT_TRUE(Inside(WorldRect(*plate->GetEntity().GetBehaviour<bt::RectTransform>()), room)) << plate->_plateName;
  }
}

// The same 3 plates stand in one row on the wide screens and in 2 columns on the upright one.
INSTANTIATE_TEST_SUITE_P(Screens, ShopOnScreen,
                         ::testing::Values(ScreenCase{"Landscape", 1280, 720, 3, 300},
                                           ScreenCase{"Upright", 720, 1280, 2, 340},
                                           ScreenCase{"WideDesktop", 1920, 1080, 3, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShopPlateCells, TakeTheLargestSizeThatFitsTheRoom) {
  struct Case {
    int plates;
    bt::Vector2 room;
    int columns;
  } cases[] = {{4, {1680, 450}, 4}, {4, {840, 1150}, 2}, {3, {840, 1150}, 2}, {10, {1680, 450}, 5}, {1, {840, 1150}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plates << " plates in " << c.room.x << "x" << c.room.y);
    const UI_ShopLayout::Cells cells = UI_ShopLayout::FitPlates(c.plates, c.room);
    EXPECT_EQ(cells.columns, c.columns);
    // Rounds up, so a part-filled row counts: 3 plates in 2 columns give (3 + 1) / 2 = 2 rows.
    const int rows = (c.plates + cells.columns - 1) / cells.columns;
    // There is one gap fewer than there are columns, and likewise for the rows below.
    EXPECT_LE(cells.size.x * cells.columns + UI_ShopLayout::kSpacing.x * (cells.columns - 1), c.room.x + 0.01f);
    EXPECT_LE(cells.size.y * rows + UI_ShopLayout::kSpacing.y * (rows - 1), c.room.y + 0.01f);
    // The limit holds even where the room would allow more.
    EXPECT_LE(cells.size.x, UI_ShopLayout::kMaxPlateWidth);
    EXPECT_NEAR(cells.size.x / cells.size.y, UI_ShopLayout::kPlateAspect, 1e-4f);
  }
}

TEST_F(Shop, BackRemovesTheViewAndAsksForTheMenu) {
  Open();
  requests.clear();
  panel->_backButton->Press();
  engine.Frame(kDt);
  EXPECT_FALSE(panel->_shopScroll);
  EXPECT_EQ(requests, std::vector<GameUIState>{GameUIState::back});
}

// Every move of the selector slides, the first and the later ones.
TEST(HorizontalItemSelectorMoves, EveryMoveSlidesAndEndsWithItsEvent) {
  bt::Engine engine;
  bt::Entity* content = engine.GetScene().CreateEntity("content");
  auto* rect = content->AddBehaviour<bt::RectTransform>();
  auto* selector = engine.GetScene().CreateEntity("selector")->AddBehaviour<Ravelin::UI::Layout::HorizontalItemSelector>();
  selector->ContentPanel = rect;
  int ends = 0;
  selector->OnChangePosEndEvent.AddListener(&ends, [&ends] { ++ends; });
  // Moves away and back: index 2 ends at -450, index 0 at 0 again. The second move shows that the
  // slide works more than once.
  for (int index : {2, 0}) {
    SCOPED_TRACE(index);
    const float start = rect->AnchoredPosition().x;
    selector->Select(index);
    // Two short frames stop the slide midway, where the position must differ from both its start
    // and its target.
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    const float x = rect->AnchoredPosition().x;
    EXPECT_NE(x, start);
    EXPECT_NE(x, -225.0f * static_cast<float>(index)) << "not there in a jump";
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -225.0f * static_cast<float>(index));
    EXPECT_FALSE(selector->IsChangingViewItem);
  }
  EXPECT_EQ(ends, 2);
}

TEST(ShopWidgets, MarksFollowTheirState) {
  PrefsScope prefs;
  bt::Engine engine;
  bt::Scene& scene = engine.GetScene();
  // Stored before the first frame, in which the plates take their marks from it.
  CustomPrefs::SetInt("PlayerSkin", 2);
  std::vector<PlateSelectButton*> plates;
  for (int id : {1, 2}) {
    bt::Entity* e = scene.CreateEntity("plate");
    e->AddBehaviour<bt::RectTransform>();
    auto* plate = e->AddBehaviour<PlateSelectButton>();
    plate->ButtonID = id;
    plate->_button = e->AddBehaviour<bt::Button>();
    plate->SelectIndicator = scene.CreateEntity("select", e);
    plate->LockIndicator = scene.CreateEntity("lock", e);
    plates.push_back(plate);
  }
  engine.Frame(kDt);
  EXPECT_FALSE(plates[0]->SelectIndicator->ActiveSelf());
  EXPECT_TRUE(plates[1]->SelectIndicator->ActiveSelf()) << "\"PlayerSkin\" names it";
  // SetEnable turns the press and the lock mark together, in opposite directions.
  plates[0]->SetEnable(false);
  EXPECT_FALSE(plates[0]->_button->Interactable());
  EXPECT_TRUE(plates[0]->LockIndicator->ActiveSelf());
  plates[0]->SetEnable(true);
  EXPECT_FALSE(plates[0]->LockIndicator->ActiveSelf());

  bt::Entity* item = scene.CreateEntity("item");
  auto* panel = item->AddBehaviour<UI_ShopItemPanel>();
  panel->m_lockImage = scene.CreateEntity("lock", item);
  panel->m_frameImage = scene.CreateEntity("frame", item);
  // Despite their names, isOwned and isActive set a state here: not owned shows the lock, active
  // shows the frame.
  panel->isOwned(false);
  panel->isActive(true);
  EXPECT_TRUE(panel->m_lockImage->ActiveSelf());
  EXPECT_TRUE(panel->m_frameImage->ActiveSelf());
  panel->isOwned(true);
  panel->isActive(false);
  EXPECT_FALSE(panel->m_lockImage->ActiveSelf());
  EXPECT_FALSE(panel->m_frameImage->ActiveSelf());

  bt::Entity* holder = scene.CreateEntity("holder");
  // The opener sits under a holder because the shop it makes becomes a child of the opener's
  // parent, not of the opener.
  auto* opener = scene.CreateEntity("opener", holder)->AddBehaviour<UI_ShopButton>();
  // Held by a Ref, which turns empty when its target is removed. A plain pointer could not be
  // checked after the frame below.
  bt::Ref<UI_ShopButton> second = scene.CreateEntity("second")->AddBehaviour<UI_ShopButton>();
  engine.Frame(kDt);
  EXPECT_EQ(UI_ShopButton::Instance(), opener);
  EXPECT_FALSE(second) << "a second opener removes itself";
  opener->m_shop = bt::Template{"shop", [](bt::Entity&) {}};
  opener->OpenShop();
  // Keeps hold of the first shop so that its removal shows after the second OpenShop(), when
  // `currentShop` already names the new one.
  bt::Ref<bt::Entity> shop = opener->currentShop;
  EXPECT_EQ(shop->Parent(), holder);
  opener->OpenShop();
  engine.Frame(kDt);
  EXPECT_FALSE(shop) << "the shop made before is replaced";
  EXPECT_TRUE(opener->currentShop);
}

}  // namespace
