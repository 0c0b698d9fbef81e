#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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

class TempDir {
 public:
  TempDir()
      : m_path(fs::temp_directory_path() /
               ("bt_render_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::create_directories(m_path);
  }
  ~TempDir() { fs::remove_all(m_path); }
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  fs::path m_path;
};

TEST(BitmapTest, PngRoundTripKeepsEveryPixelAndRowOrder) {
  TempDir dir;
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

TEST(TexturesTest, FindsRegisteredAndAssetTexturesAndWarnsOnceForMissing) {
  TempDir dir;
  fs::create_directories(dir.File("textures"));
  ASSERT_TRUE(Bitmap(4, 4, Color::Green()).SavePng(dir.File("textures/grass.png")));
  bt::Engine engine;
  engine.Service<bt::Assets>().SetRoot(dir.File(""));
  auto& textures = engine.Service<bt::Textures>();
  textures.Register("made", Bitmap(2, 2, Color::Red()));
  ASSERT_NE(textures.Find("made"), nullptr);
  ASSERT_NE(textures.Find("textures/grass"), nullptr);
  EXPECT_EQ(textures.Find("textures/grass")->GetPixel(1, 1), Color::Green());
  bt::LogCapture logs;
  EXPECT_EQ(textures.Find("nothing"), nullptr);
  EXPECT_EQ(textures.Find("nothing"), nullptr);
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
  uint64_t serial = a->serial;
  EXPECT_EQ(cache.Get("Score 10", 32, false)->serial, serial);
  EXPECT_EQ(cache.RasterCount(), 1u);
  EXPECT_NE(cache.Get("Score 11", 32, false)->serial, serial);
  EXPECT_EQ(cache.RasterCount(), 2u);
  EXPECT_EQ(cache.Get("", 32, false), nullptr);
  // Cyrillic glyphs come from the same font: coverage is drawn.
  const auto* ru = cache.Get("Очки", 32, true);
  ASSERT_NE(ru, nullptr);
  int covered = 0;
  for (size_t i = 3; i < ru->image.Pixels().size(); i += 4) covered += ru->image.Pixels()[i] > 128;
  EXPECT_GT(covered, 50);
  // Two lines are taller than one.
  EXPECT_GT(cache.Get("one\ntwo", 32, false)->image.Height(), a->image.Height() * 3 / 2);
  engine.RunFrames(400, 1.0f / 60.0f);
  EXPECT_EQ(cache.Size(), 0);
}

}  // namespace
