/*
 * Tests the path from pixels to files and back, and the two engine services that hand out images
 * by name or by text. Bitmaps are saved, reloaded and compared, and a valid PNG is patched by hand
 * to try headers that lie about their size. The texture and text tests then look at caching:
 * repeated requests must not repeat warnings or rasters, while changed content must be noticeable
 * through a new version or serial.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

TEST(TextCacheTest, RastersOnceUntilTheTextChangesAndDropsUnusedText) {
  bt::Engine engine;
  auto& cache = engine.Service<bt::TextCache>();
  const auto* a = cache.Get("Score 10", 32, false);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->image.Width(), a->image.Height());
  // The serial is copied so that later results can be compared with it; an equal serial means the
  // same raster was handed out again.
  uint64_t serial = a->serial;
  EXPECT_EQ(cache.Get("Score 10", 32, false)->serial, serial);
  EXPECT_EQ(cache.RasterCount(), 1u);
  EXPECT_NE(cache.Get("Score 11", 32, false)->serial, serial);
  EXPECT_EQ(cache.RasterCount(), 2u);
  EXPECT_EQ(cache.Get("", 32, false), nullptr);
  // Sizes past the largest raster share it, however the size changes from frame to frame.
  const uint64_t big = cache.Get("Score 10", 600, false)->serial;
  EXPECT_EQ(cache.Get("Score 10", 677, false)->serial, big);
  EXPECT_EQ(cache.Get("Score 10", 256, false)->serial, big);
  // Sizes 600, 677 and 256 together added one raster to the two from before.
  EXPECT_EQ(cache.RasterCount(), 3u);
  // Cyrillic glyphs come from the same font: coverage is drawn.
  const auto* ru = cache.Get("Очки", 32, true);
  ASSERT_NE(ru, nullptr);
  int covered = 0;
  // Pixels are four bytes each with alpha last, so this counts those more than half covered.
  for (size_t i = 3; i < ru->image.Pixels().size(); i += 4) covered += ru->image.Pixels()[i] > 128;
  EXPECT_GT(covered, 50);
  // Two lines are taller than one.
  EXPECT_GT(cache.Get("one\ntwo", 32, false)->image.Height(), a->image.Height() * 3 / 2);
  // About 6.7 seconds pass without a request, after which the cache must be empty. The entry
  // pointers taken above are not used past this point.
  engine.RunFrames(400, 1.0f / 60.0f);
  EXPECT_EQ(cache.Size(), 0);
}

}  // namespace
