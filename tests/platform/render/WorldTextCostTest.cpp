// What a name tag over a saucer costs in glyph rasters, wherever the camera sees it from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/GLQuadBatch.h"
#include "platform/render/GLTextAtlas.h"
#include "platform/render/GLUIPainter.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFixture.h"

namespace {

class WorldTextCost : public UIFixture {
 protected:
  WorldTextCost() {
    bt::Entity* eye = engine.GetScene().CreateEntity("Camera");
    eye->SetTag("MainCamera");
    eye->AddBehaviour<bt::Camera>();
    // A tag as the game builds one: a world-space canvas of 260 x 64 units shrunk into the world,
    // its name fitted between 24 and 44 units.
    tag = engine.GetScene().CreateEntity("Tag");
    tag->AddBehaviour<bt::Canvas>()->SetRenderMode(bt::RenderMode::WorldSpace);
    tag->GetBehaviour<bt::RectTransform>()->SetSizeDelta({260, 64});
    tag->SetLocalScale(bt::Vector3::One() * 0.01f);
    label = tag->AddBehaviour<bt::Text>();
    label->SetText("Noah");
    label->SetFontSize(44);
    label->SetBestFit(true);
    label->SetBestFitRange(24, 44);
  }

  bt::Entity* tag = nullptr;
  bt::Text* label = nullptr;
};

TEST_F(WorldTextCost, OnlyTagsOnTheScreenRasteriseAndNeverAboveTheCap) {
  // The camera at the origin looks along +z on a 1000 x 1000 screen; a tag 10 units ahead is
  // about 55 pixels tall, 1 unit ahead about 550.
  struct Case {
    const char* where;
    bt::Vector3 at;
    bool drawn;
  };
  const Case cases[] = {
      {"in the middle of the screen", {0, 0, 10}, true},
      {"half over the screen's right edge", {5.77f, 0, 10}, true},
      {"off the screen to the right", {12, 0, 10}, false},
      {"off the screen below, near the camera", {0, -3, 2}, false},
      {"behind the camera", {0, 0, -10}, false},
      {"nearer than the camera's near plane", {0, 0, 0.2f}, false},
      {"huge, right in front of the camera", {0, 0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    tag->SetPosition(c.at);
    bt::Engine textEngine;  // a fresh glyph cache per case: its rasters are the tag's alone
    bt::TextCache& text = textEngine.Service<bt::TextCache>();
    const std::vector<bt::UIDrawItem> items = ui.BuildDrawList();
    bt::GLQuadBatch batch;
    bt::GLTextAtlas atlas;
    bt::GLUIPainter painter(batch, atlas, text, [](const std::string&) { return bt::GLUIPainter::Sprite{}; }, 0);
    painter.LayOutTexts(items);
    if (!c.drawn) {
      EXPECT_TRUE(items.empty());
      EXPECT_EQ(text.RasterCount(), 0u);
      continue;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(text.RasterCount(), 4u) << "one raster per letter";
    // The glyphs were made at the drawn size, held to the cap: asking for them there makes none.
    const int made = std::min(items[0].fontSize, 64);
    ASSERT_NE(text.Get("Noah", made, false), nullptr);
    EXPECT_EQ(text.RasterCount(), 4u) << "glyphs made at " << made << " pixels, drawn at " << items[0].fontSize;
  }
  tag->SetPosition({0, 0, 1});
  EXPECT_GT(ui.BuildDrawList().at(0).fontSize, 256) << "the huge case is drawn larger than any raster";
}

}  // namespace
