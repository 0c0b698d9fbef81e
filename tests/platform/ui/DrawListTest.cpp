/*
 * Builds small widget trees on the fixture's canvas, asks the UI system for its draw list and
 * checks the items that come back: their order, screen rectangles, opacity, image type, font size
 * and model. The list is a snapshot, so a test changes the widgets first and calls BuildDrawList
 * again after a further change. Widgets are set up through their behaviours alone, and the
 * expected numbers follow from the positions, sizes and alphas given. Two tests go past the list,
 * one into the scene's render queue and one into raycasts.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModelView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"

namespace {

class DrawList : public UIFixture {};

// Group alphas multiply down the tree: the panel's image gets 0.5, and the bar inside the nested
// group gets 0.5 * 0.5 = 0.25. Replacing the parent's alpha instead of multiplying would leave the
// bar at 0.5.
TEST_F(DrawList, ListsVisibleWidgetsInDrawOrderWithInheritedOpacity) {
  bt::Entity* panel = Widget("Panel", {500, 500}, {400, 400});
  panel->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.5f);
  auto* bg = panel->AddBehaviour<bt::UIImage>("panel_bg");
  // A child's position is measured from its parent's corner. The panel covers 300 to 700 on both
  // axes, so 200 puts the centre of this widget at 500, and its 100 x 50 rectangle starts at 450,
  // 475.
  bt::Entity* inner = Widget("Inner", {200, 200}, {100, 50}, panel);
  inner->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.5f);
  auto* bar = inner->AddBehaviour<bt::UIImage>("bar");
  bar->SetType(bt::ImageType::Filled);
  bar->SetFillMethod(bt::FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);
  // Two separate ways to leave the list: here the image behaviour is disabled on an active entity,
  // while the next widget keeps its image enabled and has its entity switched off. Neither may add
  // an item, so four images yield two.
  Widget("Hidden", {10, 10}, {10, 10}, panel)->AddBehaviour<bt::UIImage>()->SetEnabled(false);
  bt::Entity* off = Widget("Off", {10, 10}, {10, 10}, panel);
  off->AddBehaviour<bt::UIImage>();
  off->SetActive(false);

  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, bg);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
  EXPECT_EQ(items[0].screenRect, (bt::Rect{300, 300, 400, 400}));
  EXPECT_EQ(items[1].sprite, "bar");
  EXPECT_FLOAT_EQ(items[1].opacity, 0.25f);
  EXPECT_FLOAT_EQ(items[1].fillAmount, 0.25f);
  EXPECT_EQ(items[1].screenRect, (bt::Rect{450, 475, 100, 50}));
}

// A sprite set sliced draws its simple images nine-sliced; filled and aspect-kept ones stay whole.
TEST_F(DrawList, SlicedSpriteDrawsSimpleImagesNineSliced) {
  ui.SetSliced("plate", 0.25f);
  // This image never asks for slicing: its type is left at the default, and the sprite's
  // registration alone turns the item into a sliced one carrying the 0.25 border. The next two use
  // the same sprite but opt out, one by its type and one by keeping its aspect.
  auto* simple = Widget("Simple", {500, 500}, {400, 100})->AddBehaviour<bt::UIImage>("plate");
  auto* filled = Widget("Filled", {500, 300}, {400, 100})->AddBehaviour<bt::UIImage>("plate");
  filled->SetType(bt::ImageType::Filled);
  auto* kept = Widget("Kept", {500, 100}, {100, 100})->AddBehaviour<bt::UIImage>("plate");
  kept->SetPreserveAspect(true);
  Widget("Other", {100, 100}, {50, 50})->AddBehaviour<bt::UIImage>("other");
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].graphic, simple);
  EXPECT_EQ(items[0].imageType, bt::ImageType::Sliced);
  EXPECT_FLOAT_EQ(items[0].sliceBorder, 0.25f);
  EXPECT_EQ(items[1].imageType, bt::ImageType::Filled);
  EXPECT_EQ(items[2].imageType, bt::ImageType::Simple) << "an aspect-kept image is drawn whole";
  EXPECT_EQ(items[3].imageType, bt::ImageType::Simple) << "a sprite not set sliced";
}

// At alpha 0 the image is left out of the list altogether, not listed with zero opacity, so an
// empty list is the right check.
TEST_F(DrawList, FullyTransparentGroupDrawsNothing) {
  bt::Entity* panel = Widget("Panel", {500, 500}, {400, 400});
  panel->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.0f);
  panel->AddBehaviour<bt::UIImage>();
  EXPECT_TRUE(ui.BuildDrawList().empty());
}

TEST_F(DrawList, CanvasesDrawBySortingOrder) {
  bt::Entity* other = engine.GetScene().CreateEntity("Popup");
  // This canvas is made after the fixture's own, so creation order would draw it last. The order
  // of -1 must win and put its image first, which means underneath.
  other->AddBehaviour<bt::Canvas>()->SetSortingOrder(-1);
  bt::Entity* w = engine.GetScene().CreateEntity("W", other);
  w->AddBehaviour<bt::RectTransform>();
  auto* under = w->AddBehaviour<bt::UIImage>();
  auto* over = Widget("Top", {500, 500}, {10, 10})->AddBehaviour<bt::UIImage>();
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, under);
  EXPECT_EQ(items[1].graphic, over);
}

// A model shown in the UI is drawn in its widget's place, in draw order, and never by the
// scene's camera, wherever it stands; it turns by real time while the game is paused.
TEST_F(DrawList, ModelViewDrawsItsModelInTheUIAndNotInTheScene) {
  auto* camera = engine.GetScene().CreateEntity("Camera")->AddBehaviour<bt::Camera>();
  auto* back = Widget("Plate", {500, 500}, {300, 300})->AddBehaviour<bt::UIImage>();
  auto* view = Widget("View", {150, 150}, {200, 200}, &back->GetEntity())->AddBehaviour<bt::UIModelView>();
  bt::Entity* model = engine.GetScene().CreateEntity("Model", &view->GetEntity());
  engine.GetScene().CreateEntity("Part", model)->AddBehaviour<bt::MeshRenderer>()->SetPrimitive(bt::PrimitiveType::Box);
  // The position is set in world space after parenting, so the model really stands where the
  // camera could see it. Without this, the empty scene queue below could mean only that the model
  // was out of view.
  model->SetPosition({0, 0, 10});  // in front of the scene's camera
  view->SetModel(model);
  view->SetSpinSpeed(90.0f);

  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, back);
  EXPECT_EQ(items[1].kind, bt::UIDrawItem::Kind::Model);
  EXPECT_EQ(items[1].model, model);
  EXPECT_EQ(items[1].screenRect, (bt::Rect{400, 400, 200, 200}));
  bt::RenderQueue scene;
  scene.Build(engine.Service<bt::Renderers>(), *camera);
  EXPECT_TRUE(scene.Opaque().empty()) << "the scene's camera leaves the model out";

  // With game time stopped, any turn must come from real time: 90 degrees per second over one
  // second gives the expected 90. The tolerance of one degree leaves room for the sum of many
  // small frame steps.
  engine.GetTime().SetTimeScale(0.0f);
  engine.RunSeconds(1.0f, 0.05f);
  EXPECT_NEAR(model->LocalEulerAngles().y, 90.0f, 1.0f);
  view->SetModel(nullptr);
  EXPECT_EQ(ui.BuildDrawList().size(), 1u) << "no model, nothing drawn";
}

TEST_F(DrawList, BestFitShrinksTextToItsRectangle) {
  auto* label = Widget("Label", {500, 500}, {100, 40})->AddBehaviour<bt::Text>("ABCDEFGHIJ");
  label->SetBestFit(true);
  // The answer must lie inside this range and also fit the rectangle. Here the width decides: 20
  // lies well between 8 and 60, and the height of 40 would have allowed more.
  label->SetBestFitRange(8, 60);
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  // Ten glyphs of half the size each must fit 100 units: 20 is the largest such size.
  EXPECT_EQ(items[0].fontSize, 20);
  EXPECT_EQ(items[0].text, "ABCDEFGHIJ");
}

TEST_F(DrawList, TextOutlineIsInPixelsWithTheTextsFade) {
  bt::Entity* panel = Widget("Panel", {500, 500}, {400, 400});
  panel->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.5f);
  auto* label = Widget("Label", {0, 0}, {200, 40}, panel)->AddBehaviour<bt::Text>("+25");
  label->SetColor({1, 1, 1, 0.5f});
  label->SetOutline({0, 0, 0, 0.8f}, 3.0f);
  // The scale is set after the outline, so the width has to be converted when the list is built: 3
  // units * 2 = 6 pixels. The alpha takes both fades, 0.5 from the group and 0.5 from the text
  // colour, so 0.8 becomes 0.2.
  canvas->SetScaleFactor(2.0f);
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].outlineWidth, 6.0f);
  EXPECT_FLOAT_EQ(items[0].outlineColor.a, 0.8f * 0.25f) << "the outline fades with its text";
}

TEST_F(DrawList, DisabledButtonTintsItsImage) {
  bt::Entity* e = Widget("B", {500, 500}, {100, 40});
  e->AddBehaviour<bt::UIImage>();
  // The image's own colour is never touched. The halved alpha comes from the button on the same
  // entity, which tints the image while it is not interactable.
  e->AddBehaviour<bt::Button>()->SetInteractable(false);
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
}

TEST_F(DrawList, WorldSpaceCanvasIsProjectedThroughTheCamera) {
  bt::Entity* camEntity = engine.GetScene().CreateEntity("Camera");
  camEntity->SetTag("MainCamera");
  camEntity->AddBehaviour<bt::Camera>();
  bt::Entity* tags = engine.GetScene().CreateEntity("Tags");
  tags->AddBehaviour<bt::Canvas>()->SetRenderMode(bt::RenderMode::WorldSpace);
  tags->SetPosition({0, 0, 10});
  // The canvas is 2 x 2 world units, centred on the camera's axis, so its projection must be
  // centred on the screen at 500, 500 whatever the field of view.
  tags->GetBehaviour<bt::RectTransform>()->SetSizeDelta({2, 2});
  auto* icon = tags->AddBehaviour<bt::UIImage>();
  auto items = ui.BuildDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, icon);
  EXPECT_NEAR(items[0].screenRect.Center().x, 500.0f, 0.5f);
  EXPECT_NEAR(items[0].screenRect.Center().y, 500.0f, 0.5f);
  EXPECT_EQ(ui.Raycast({500, 500}), nullptr) << "name tags do not take presses";
  // Being drawn and taking presses are separate for a world-space canvas. The same point that hit
  // nothing a moment ago finds the icon once the canvas opts in.
  tags->GetBehaviour<bt::Canvas>()->SetWorldPresses(true);
  EXPECT_EQ(ui.Raycast({500, 500}), icon);
  tags->SetPosition({0, 0, -10});
  EXPECT_TRUE(ui.BuildDrawList().empty()) << "behind the camera";
}

}  // namespace
