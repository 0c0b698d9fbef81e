/*
 * Builds a canvas, a panel and a button with WidgetBuilder, then checks the button's screen
 * rectangle, the draw list and which taps click.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"

namespace {

TEST(WidgetBuilder, BuiltButtonSitsAtItsAnchorAndTakesPresses) {
  bt::Engine engine;
  engine.Service<bt::Input>().SetScreenSize(540, 960);  // half the reference: scale 0.5
  bt::WidgetBuilder ui(engine.GetScene());
  bt::Entity* canvas = ui.AddCanvas("Canvas", 0);
  bt::PanelGroup* menu = ui.AddPanel(canvas, "Menu", {0, 0, 0, 0.5f});
  bt::Button* play = ui.AddButton(&menu->GetEntity(), "Play", {0.5f, 0.25f}, {0, 40}, {400, 120}, "icons/ui/rounded", "PLAY");
  int clicks = 0;
  play->OnClick.AddListener(&clicks, [&] { ++clicks; });

  auto& system = engine.Service<bt::UISystem>();
  // The panel measures 1080 x 1920 units, so the anchor lies at (540, 480) and the offset lifts
  // the centre to 520. Half scale also turns 400 x 120 into 200 x 60.
  bt::Rect r = system.ScreenRect(*play->GetEntity().GetBehaviour<bt::RectTransform>());
  EXPECT_EQ(r, (bt::Rect{170, 230, 200, 60}));  // centre (270, 240 + 20) at half scale
  auto items = system.BuildDrawList();
  // Parents come before their children, which puts the label last. The assertion also guards the
  // index used next.
  ASSERT_EQ(items.size(), 3u);  // the panel's background, the button, its label
  EXPECT_EQ(items[2].text, "PLAY");

  bt::UISystem::Tap(engine, {270, 260});
  EXPECT_EQ(clicks, 1);
  bt::UISystem::Tap(engine, {270, 500});  // the panel's background takes it; nothing clicks
  EXPECT_EQ(clicks, 1);
}

}  // namespace
