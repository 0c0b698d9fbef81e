#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/GlyphPages.h"

namespace {

using bt::GlyphPages;

struct Placed {
  uint64_t serial;
  int w, h;
  GlyphPages::Slot slot;
};

bool Overlap(const Placed& a, const Placed& b) {
  // Each glyph keeps a pixel free on its right and below.
  return a.slot.x < b.slot.x + b.w + 1 && b.slot.x < a.slot.x + a.w + 1 && a.slot.y < b.slot.y + b.h + 1 &&
         b.slot.y < a.slot.y + a.h + 1;
}

TEST(GlyphPagesTest, GlyphsGetDisjointPlacesInsideTheirPageAndKeepThem) {
  GlyphPages pages(256, 64);
  pages.BeginFrame();
  std::vector<Placed> placed;
  for (uint64_t serial = 1; serial <= 60; ++serial) {
    const int w = 3 + static_cast<int>(serial * 7 % 29), h = 4 + static_cast<int>(serial * 5 % 23);
    Placed p{serial, w, h, {}};
    ASSERT_TRUE(pages.Allocate(serial, w, h, &p.slot)) << serial;
    placed.push_back(p);
  }
  for (const Placed& p : placed) {
    int px = 0, py = 0;
    pages.PageCorner(p.slot.page, &px, &py);
    EXPECT_GE(p.slot.x, px);
    EXPECT_GE(p.slot.y, py);
    EXPECT_LE(p.slot.x + p.w, px + 63) << "glyph " << p.serial << " reaches into the next page";
    EXPECT_LE(p.slot.y + p.h, py + 63) << "glyph " << p.serial << " reaches into the next page";
    EXPECT_FALSE(p.slot.clearPage) << "a fresh page holds no old pixels";
    for (const Placed& q : placed) {
      if (q.serial >= p.serial) continue;
      EXPECT_FALSE(Overlap(p, q)) << p.serial << " and " << q.serial;
    }
  }
  EXPECT_EQ(pages.Evictions(), 0u);
  pages.BeginFrame();
  for (const Placed& p : placed) {
    GlyphPages::Slot again;
    ASSERT_TRUE(pages.Find(p.serial, &again));
    EXPECT_EQ(again.x, p.slot.x);
    EXPECT_EQ(again.y, p.slot.y);
  }
}

// The HUD's small glyphs are drawn every frame while a banner swells and shrinks through
// large sizes, each size a new set of glyphs: the banner's old sizes give way, the HUD's
// glyphs never move (each move would be an upload), and placing never fails.
TEST(GlyphPagesTest, AGrowingBannerCyclesPagesWithoutMovingGlyphsInSteadyUse) {
  GlyphPages pages(2048, 512);
  std::vector<Placed> hud;
  uint64_t serial = 0;
  pages.BeginFrame();
  for (int i = 0; i < 300; ++i) {
    Placed p{++serial, 10 + i % 9, 14 + i % 5, {}};
    ASSERT_TRUE(pages.Allocate(p.serial, p.w, p.h, &p.slot));
    hud.push_back(p);
  }
  for (int frame = 0; frame < 600; ++frame) {
    pages.BeginFrame();
    for (const Placed& p : hud) {
      GlyphPages::Slot s;
      ASSERT_TRUE(pages.Find(p.serial, &s)) << "HUD glyph " << p.serial << " dropped in frame " << frame;
      ASSERT_EQ(s.x, p.slot.x);
      ASSERT_EQ(s.y, p.slot.y);
    }
    // Eight glyphs of a size between 96 and 256 pixels, a new size every frame.
    const int size = 96 + (frame * 16) % 160;
    for (int g = 0; g < 8; ++g) {
      GlyphPages::Slot s;
      ASSERT_TRUE(pages.Allocate(++serial, size * 3 / 5, size, &s)) << "frame " << frame;
    }
  }
  EXPECT_GT(pages.Evictions(), 0u) << "the banner's sizes did not fill the atlas: the test shows nothing";
}

TEST(GlyphPagesTest, APageDrawnFromThisFrameIsNeverEmptiedAndAReusedPageIsCleared) {
  GlyphPages pages(128, 64);  // four pages, one glyph of 60 x 60 each
  pages.BeginFrame();
  GlyphPages::Slot s;
  for (uint64_t serial = 1; serial <= 4; ++serial) ASSERT_TRUE(pages.Allocate(serial, 60, 60, &s));
  EXPECT_FALSE(pages.Allocate(5, 60, 60, &s)) << "every page is in this frame's quads";
  EXPECT_TRUE(pages.Find(1, &s));

  pages.BeginFrame();
  for (uint64_t serial : {1u, 2u, 4u}) ASSERT_TRUE(pages.Find(serial, &s));  // glyph 3 unused now
  ASSERT_TRUE(pages.Allocate(6, 60, 60, &s));
  EXPECT_TRUE(s.clearPage) << "glyph 3's pixels are still on the page";
  EXPECT_FALSE(pages.Find(3, &s));
  for (uint64_t serial : {1u, 2u, 4u, 6u}) EXPECT_TRUE(pages.Find(serial, &s)) << serial;
  EXPECT_EQ(pages.Evictions(), 1u);

  EXPECT_FALSE(pages.Allocate(7, 64, 10, &s)) << "wider than a page with its gap";
  pages.Clear();
  EXPECT_FALSE(pages.Find(1, &s));
  ASSERT_TRUE(pages.Allocate(8, 10, 10, &s));
  EXPECT_TRUE(s.clearPage);
}

}  // namespace
