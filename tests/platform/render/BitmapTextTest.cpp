#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/render/Bitmap.h"
#include "platform/render/TextCache.h"
#include "platform/render/Textures.h"

namespace {

namespace fs = std::filesystem;
using bt::Color;
using bt::Bitmap;

// The process id and test name keep runs side by side out of each other's folders. It has to be
// created inside a running test, since gtest has no current test info otherwise.
class TempDir {
 public:
  TempDir()
      : m_path(fs::temp_directory_path() /
               ("bt_render_" + std::to_string(::getpid()) + "_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::create_directories(m_path);
  }
  ~TempDir() { fs::remove_all(m_path); }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

TEST(BitmapTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  TempDir dir;
  // Unequal sides and marks in opposite corners reveal swapped axes or reversed rows, which a
  // square or plain image could hide.
  Bitmap img(3, 2, Color::Blue());
  img.SetPixel(0, 0, Color::Red());
  img.SetPixel(2, 1, Color(0, 1, 0, 0.5f));
  ASSERT_TRUE(img.SavePng(dir.File("a.png")));
  std::string error;
  auto back = Bitmap::LoadPng(dir.File("a.png"), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->Height(), 2);
  EXPECT_EQ(back->Pixels(), img.Pixels());
  img.FlipVertically();
  // With two rows, flipping moves the red pixel from row 0 to row 1.
  EXPECT_EQ(img.GetPixel(0, 1), Color::Red());
}

TEST(BitmapTest, UnreadableFilesGiveAnErrorNamingThePath) {
  TempDir dir;
  std::ofstream(dir.File("bad.png")) << "not a png at all";
  { std::ofstream f(dir.File("cut.png"), std::ios::binary); f.write("\x89PNG\r\n\x1a\n\0\0", 10); }
  for (const char* name : {"missing.png", "bad.png", "cut.png"}) {
    std::string error;
    EXPECT_FALSE(Bitmap::LoadPng(dir.File(name), &error)) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(Bitmap().SavePng(dir.File("empty.png"), &error));
  EXPECT_FALSE(error.empty());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The CRC-32 that PNG puts behind each chunk, worked out bit by bit: start with all ones, shift
// right, invert at the end.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is mixed in
    // only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG stores numbers: 4096 becomes the bytes 0, 0, 16, 0. The
// string must already reach at + 4.
void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The PNG `bytes` with its header claiming another size (IHDR follows the 8-byte signature).
std::string WithClaimedSize(std::string bytes, uint32_t width, uint32_t height) {
  // Behind the signature come 4 bytes of length and 4 of chunk type, which puts the width at 16
  // and the height at 20.
  PutBigEndian(bytes, 16, width);
  PutBigEndian(bytes, 20, height);
  // The checksum covers the type and 13 data bytes, 17 in all from offset 12, and is stored at 29.
  // It is computed after both sizes are patched; a stale one would get the file refused for the
  // wrong reason.
  PutBigEndian(bytes, 29, Crc32(bytes.substr(12, 17)));
  return bytes;
}

// A header may claim any size: beyond the cap it is refused before any pixel is read, and a
// claim the data does not hold fails on the first missing row.
TEST(BitmapTest, ClaimedSizeIsCappedAndCheckedAgainstTheData) {
  TempDir dir;
  ASSERT_TRUE(Bitmap(Bitmap::kMaxPngSide, 1, Color::Red()).SavePng(dir.File("wide.png")));
  const std::string wide = ReadFile(dir.File("wide.png"));
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // nullptr: loads
  };
  // 4097 is the first width past the cap. The 4096 by 4096 claim is within it, so that case has to
  // fail on the data, which holds a single row.
  const Case cases[] = {
      {"widest", wide, nullptr},
      {"too wide", WithClaimedSize(wide, Bitmap::kMaxPngSide + 1, 1), "at most 4096 pixels a side"},
      {"huge", WithClaimedSize(wide, 16384, 16384), "at most 4096 pixels a side"},
      {"taller than its data", WithClaimedSize(wide, Bitmap::kMaxPngSide, Bitmap::kMaxPngSide), "damaged PNG"},
      {"cut in its data", wide.substr(0, wide.size() / 2), "damaged PNG"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto image = Bitmap::DecodePng(c.bytes, c.name, &error);
    if (!c.error) {
      ASSERT_TRUE(image) << c.name << ": " << error;
      EXPECT_EQ(image->Width(), Bitmap::kMaxPngSide);
      EXPECT_EQ(image->GetPixel(4095, 0), Color::Red());
      continue;
    }
    EXPECT_FALSE(image) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

TEST(TexturesTest, FindsRegisteredAndAssetTexturesAndWarnsOnceForMissing) {
  TempDir dir;
  fs::create_directories(dir.File("textures"));
  ASSERT_TRUE(Bitmap(4, 4, Color::Green()).SavePng(dir.File("textures/grass.png")));
  bt::Engine engine;
  engine.Service<bt::Assets>().SetRoot(dir.File(""));
  auto& textures = engine.Service<bt::Textures>();
  textures.Register("made", Bitmap(2, 2, Color::Red()));
  ASSERT_NE(textures.Find("made"), nullptr);
  // The name is the path below the asset root without its extension.
  ASSERT_NE(textures.Find("textures/grass"), nullptr);
  EXPECT_EQ(textures.Find("textures/grass")->GetPixel(1, 1), Color::Green());
  bt::LogCapture logs;
  EXPECT_EQ(textures.Find("nothing"), nullptr);
  EXPECT_EQ(textures.Find("nothing"), nullptr);
  // Two failed lookups, one line in the log.
  EXPECT_EQ(logs.Count("texture nothing not found"), 1u);
  int v = textures.Version("made");
  textures.Register("made", Bitmap(2, 2, Color::Blue()));
  EXPECT_GT(textures.Version("made"), v);
}

TEST(TextCacheTest, GlyphsRasterOnceAndLayoutsComeAndGo) {
  bt::Engine engine;
  auto& cache = engine.Service<bt::TextCache>();
  const auto* a = cache.Get("Score 10", 32, false);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, a->height);
  EXPECT_EQ(a->glyphs.size(), 7u);  // the space takes room, not a raster
  EXPECT_EQ(cache.RasterCount(), 7u);
  // A new text of known glyphs is a new layout and no raster; a new glyph is one raster.
  struct Case {
    const char* text;
    int size;
    bool bold;
    uint64_t newRasters;
  } cases[] = {
      {"Score 10", 32, false, 0}, {"Score 01", 32, false, 0}, {"Score 12", 32, false, 1},
      {"Score 12", 32, true, 7},  {"Score 12", 31, false, 7}, {"", 32, false, 0},
      // Sizes past the largest share its glyphs, however the size changes from frame to frame.
      {"10", 600, false, 2},      {"10", 677, false, 0},      {"10", 256, false, 0},
      // Above 40 pixels, sizes a few pixels apart share glyphs: a label punching in from 41 to
      // 48 pixels makes two sizes of them.
      {"10", 41, false, 2},       {"10", 43, false, 0},       {"10", 44, false, 0},
      {"10", 45, false, 2},       {"10", 48, false, 0},
      // Above 128 pixels a name tag swelling to the largest size makes four sizes of glyphs.
      {"10", 129, false, 2},      {"10", 152, false, 0},      {"10", 153, false, 2},
      {"10", 181, false, 0},      {"10", 200, false, 2},      {"10", 215, false, 0},
      {"10", 216, false, 0},
  };
  for (const Case& c : cases) {
    const uint64_t before = cache.RasterCount();
    cache.Get(c.text, c.size, c.bold);
    EXPECT_EQ(cache.RasterCount() - before, c.newRasters) << c.text << " at " << c.size;
  }
  // Measuring lays out from metrics: no size tried by best fit is rasterised.
  const uint64_t before = cache.RasterCount();
  int w = 0, h = 0, previous = 1 << 20;
  for (int size = 40; size > 10; --size) {
    ASSERT_TRUE(cache.Measure("Mission complete", size, false, &w, &h));
    EXPECT_LT(w, previous);
    previous = w;
  }
  EXPECT_EQ(cache.RasterCount(), before);
  ASSERT_TRUE(cache.Measure("Score 10", 32, false, &w, &h));
  EXPECT_EQ(w, a->width);
  EXPECT_EQ(h, a->height);
  // A shared size measures as drawn: its layout scaled to the size asked for.
  const auto* big = cache.Get("Score 10", 44, false);
  ASSERT_TRUE(cache.Measure("Score 10", 42, false, &w, &h));
  EXPECT_NEAR(w, big->width * 42.0 / 44.0, 1.0);
  EXPECT_NEAR(h, big->height * 42.0 / 44.0, 1.0);
  engine.RunFrames(400, 1.0f / 60.0f);
  EXPECT_EQ(cache.Size(), 0);
}

// A banner swelling through large sizes leaves a ladder of big glyphs. A size drawn again within
// a minute finds its glyphs; once no kept layout has drawn them for a minute they are let go
// (memory stays flat through a long round), while small glyphs and glyphs a kept layout still
// draws stay. A banner coming back then is rasterised again, with a new serial so the atlas
// does not take an old place for it.
TEST(TextCacheTest, LargeGlyphsGoAMinuteAfterTheirLastLayoutSmallOnesStay) {
  bt::Engine engine;
  auto& cache = engine.Service<bt::TextCache>();
  ASSERT_NE(cache.Get("Score 10", 24, false), nullptr);
  const int small = cache.GlyphCount();
  for (int size = 48; size <= 256; size += 16) ASSERT_NE(cache.Get("BEAM", size, true), nullptr);
  const auto* held = cache.Get("BEAM", 256, true);
  const uint64_t oldSerial = held->glyphs[0].glyph->serial;
  const int heldWidth = held->width;
  const int all = cache.GlyphCount();
  EXPECT_GE(all, small + 40);  // four glyphs in each of ten sizes
  // "Score 10" and the 256-pixel banner are drawn every frame; the other sizes are not.
  auto frames = [&](int n, bool drawn) {
    for (int frame = 0; frame < n; ++frame) {
      if (drawn) {
        cache.Get("Score 10", 24, false);
        cache.Get("BEAM", 256, true);
      }
      cache.OnFrameEnd();
    }
  };
  frames(400, true);
  EXPECT_EQ(cache.GlyphCount(), all) << "glyphs whose layout went a few seconds ago are kept";
  uint64_t before = cache.RasterCount();
  cache.Get("BEAM", 48, true);
  EXPECT_EQ(cache.RasterCount(), before) << "a pop-up coming back soon is not rasterised again";
  frames(5000, true);
  EXPECT_EQ(cache.GlyphCount(), small + 4) << "only the drawn banner's glyphs are kept beside the small ones";
  EXPECT_EQ(cache.Get("BEAM", 256, true)->glyphs[0].glyph->serial, oldSerial);
  frames(5000, false);
  EXPECT_EQ(cache.GlyphCount(), small);
  before = cache.RasterCount();
  const auto* back = cache.Get("BEAM", 256, true);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(cache.RasterCount() - before, 4u);
  EXPECT_GT(back->glyphs[0].glyph->serial, oldSerial);
  EXPECT_FALSE(back->glyphs[0].glyph->coverage.empty());
  EXPECT_EQ(back->width, heldWidth);
}

// The layout drawn glyph by glyph matches SDL_ttf's own raster of the whole text: glyphs on the
// baseline, accents above capitals, Cyrillic, bold and line breaks. That raster is not kerned:
// a kerned text is narrower by the font's kerning of its pairs.
TEST(TextCacheTest, LayoutDrawsAsTheFontsOwnRasterOfTheText) {
  bt::Engine engine;
  auto& cache = engine.Service<bt::TextCache>();
  ASSERT_TRUE(TTF_WasInit() > 0);
  struct Case {
    const char* text;
    int size;
    bool bold;
  } cases[] = {{"Gems: 1,204", 32, false},  {"AVATAR To Wy", 40, true}, {"Ёлка Éclair Ångström", 28, false},
               {"Очки: 207 м", 36, true},   {"Ünd\nÇa fait été", 24, false}, {"gjpqy_", 18, false},
               {"Score: 1,204", 32, false}};
  for (const Case& c : cases) {
    const auto* layout = cache.Get(c.text, c.size, c.bold);
    ASSERT_NE(layout, nullptr) << c.text;
    TTF_Font* font = TTF_OpenFont(c.bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                         : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  c.size);
    ASSERT_NE(font, nullptr);
    const std::string text = c.text;
    int kerning = 0;
    uint32_t previous = 0, codePoint = 0;
    for (size_t i = 0, n; i < text.size(); i += n, previous = codePoint) {
      n = bt::Utf8SequenceAt(text, i, &codePoint);
      if (previous) kerning += TTF_GetFontKerningSizeGlyphs32(font, previous, codePoint);
    }
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, c.text, SDL_Color{255, 255, 255, 255}, 0);
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    TTF_CloseFont(font);
    EXPECT_EQ(layout->height, ref->h) << c.text;
    if (kerning != 0) {
      EXPECT_EQ(layout->width, ref->w + kerning) << c.text;
      SDL_FreeSurface(ref);
      continue;
    }
    EXPECT_EQ(layout->width, ref->w) << c.text;
    std::vector<int> drawn(static_cast<size_t>(ref->w) * ref->h, 0);
    for (const auto& q : layout->glyphs)
      for (int y = 0; y < q.glyph->height; ++y)
        for (int x = 0; x < q.glyph->width; ++x) {
          const int px = q.x + x, py = q.y + y;
          if (px < 0 || py < 0 || px >= ref->w || py >= ref->h) continue;
          int& d = drawn[static_cast<size_t>(py) * ref->w + px];
          d = std::max(d, static_cast<int>(q.glyph->coverage[static_cast<size_t>(y) * q.glyph->width + x]));
        }
    long ink = 0, off = 0;
    const auto* px = static_cast<const uint8_t*>(ref->pixels);
    for (int y = 0; y < ref->h; ++y)
      for (int x = 0; x < ref->w; ++x) {
        const int want = px[static_cast<size_t>(y) * ref->pitch + static_cast<size_t>(x) * 4 + 3];
        ink += want;
        off += std::abs(want - drawn[static_cast<size_t>(y) * ref->w + x]);
      }
    SDL_FreeSurface(ref);
    EXPECT_GT(ink, 0) << c.text;
    EXPECT_LT(static_cast<double>(off) / static_cast<double>(ink), 0.05) << c.text;
  }
}

}  // namespace
