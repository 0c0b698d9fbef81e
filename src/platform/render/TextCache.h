// Text rasterised with SDL2_ttf and the system's DejaVu fonts (Latin and Cyrillic), cached by
// (text, size, weight): a label is rasterised once and again only when its text changes.
// Glyphs are white with coverage in alpha; drawing tints them. Needs no display.
//   const bt::TextCache::Entry* e = engine.Service<bt::TextCache>().Get("Score: 10", 32, false);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/render/Bitmap.h"

namespace bt {

class TextCache : public EngineService {
 public:
  struct Entry {
    Bitmap image;
    /// Unique per rasterisation: a drawn copy is stale when this differs.
    uint64_t serial = 0;
    int lastUsedFrame = 0;
  };

  explicit TextCache(Engine& engine);
  ~TextCache() override;

  /// The raster of a text (lines split at '\n'); nullptr for empty text or without a font.
  /// `pixelSize` is held to 4..256 [pixels]: larger sizes get the 256-pixel raster.
  const Entry* Get(const std::string& text, int pixelSize, bool bold);
  /// Width and height a text would take [units: pixels].
  bool Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height);
  /// How many texts were rasterised so far (each cache miss counts one).
  uint64_t RasterCount() const { return m_serial; }
  int Size() const { return static_cast<int>(m_entries.size()); }
  /// Drops rasters unused for a few seconds.
  void OnFrameEnd() override;

 private:
  struct Font;
  Font* FontFor(int pixelSize, bool bold);
  using Key = std::tuple<std::string, int, bool>;
  std::map<Key, Entry> m_entries;
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> m_fonts;
  uint64_t m_serial = 0;
  int m_frame = 0;
  bool m_ready = false;
  bool m_warned = false;
};

}  // namespace bt
