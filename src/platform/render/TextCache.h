// Text laid out from glyphs rasterised with SDL2_ttf and the system's DejaVu fonts (Latin and
// Cyrillic). Each (size, weight, code point) is rasterised once and kept; a text's layout (where
// each glyph goes, kerning applied, lines split at '\n') is cached by (text, size, weight), so a
// label whose text changes costs a layout, not a raster. Coverage only: drawing tints the glyphs.
// Needs no display.
//   const bt::TextCache::Layout* l = engine.Service<bt::TextCache>().Get("Score: 10", 32, false);
//   for (const auto& q : l->glyphs) draw(q.glyph->coverage, q.x, q.y);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"

namespace bt {

class TextCache : public EngineService {
 public:
  /// One glyph: its metrics, and its coverage (rows top first) once a drawn text needed it.
  struct Glyph {
    std::vector<uint8_t> coverage;
    int width = 0, height = 0;  // the raster's size [units: pixels]
    int left = 0, top = 0;      // the raster's top-left from the pen on the baseline, y up [units: pixels]
    int advance = 0;            // how far the pen moves on [units: pixels]
    /// Unique per rasterisation (0 before it): the atlas keys its places by it.
    uint64_t serial = 0;
    mutable int layouts = 0;      // kept layouts that draw it
    mutable int unusedSince = 0;  // the frame the last of them went
  };
  struct GlyphQuad {
    const Glyph* glyph;
    int x, y;  // the raster's top-left corner from the layout's top-left, y down [units: pixels]
  };
  struct Layout {
    std::vector<GlyphQuad> glyphs;  // glyphs with a raster (spaces take room but draw nothing)
    int width = 0, height = 0;      // the box the text takes [units: pixels]
    int lastUsedFrame = 0;
    bool rasterised = false;        // every glyph's coverage is made
  };

  explicit TextCache(Engine& engine);
  ~TextCache() override;

  /// The layout of a text (lines split at '\n') with its glyphs rasterised, at RasterSize()
  /// of `pixelSize`: draw it scaled by DrawScale(pixelSize). Nullptr for empty text or without
  /// a font.
  const Layout* Get(const std::string& text, int pixelSize, bool bold);
  /// The glyph size a text of `pixelSize` is laid out and rasterised at: the size itself up
  /// to 40, above it the next multiple of 4 (to 80) or 8 (to 128), so that a layout is drawn
  /// scaled down by less than 10 %; above 128 the next of 152, 181, 215 and 256 (steps of a
  /// fourth of an octave, scaled down by less than 16 %), so a name tag or banner swelling
  /// to the largest sizes makes four sizes of its glyphs there, not ten; held to 4..256
  /// (larger sizes are drawn at 256) [units: pixels].
  static int RasterSize(int pixelSize);
  /// How much a layout of Get(text, pixelSize) is scaled when drawn (1 up to 40 pixels).
  static float DrawScale(int pixelSize);
  /// Width and height a text would take as drawn [units: pixels], from glyph metrics alone:
  /// measuring a text at many sizes rasterises nothing.
  bool Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height);
  /// How many glyphs were rasterised so far (each glyph cache miss counts one).
  uint64_t RasterCount() const { return m_serial; }
  /// Layouts kept.
  int Size() const { return static_cast<int>(m_layouts.size()); }
  /// Glyphs kept (with or without a raster).
  int GlyphCount() const { return static_cast<int>(m_glyphs.size()); }
  /// Drops layouts unused for a few seconds, and the glyphs larger than 40 pixels that no kept
  /// layout has drawn for a minute (a banner's sizes as it swelled); smaller glyphs stay.
  void OnFrameEnd() override;

 private:
  struct Font;
  Font* FontFor(int pixelSize, bool bold);
  static uint64_t GlyphKey(int pixelSize, bool bold, uint32_t codePoint);
  Glyph* GlyphFor(Font& font, uint32_t codePoint);
  void Rasterise(Font& font, uint32_t codePoint, Glyph& glyph);
  Layout* LayOut(const std::string& text, int pixelSize, bool bold);
  void LayOutLine(Font& font, const std::string& text, size_t begin, size_t end, int top, Layout* out);

  using Key = std::tuple<std::string, int, bool>;
  std::map<Key, Layout> m_layouts;
  std::map<uint64_t, Glyph> m_glyphs;  // by (size, weight, code point)
  std::unique_ptr<Font> m_fonts[2];    // regular, bold; resized to the size asked for
  uint64_t m_serial = 0;
  int m_frame = 0;
  bool m_ready = false;
  bool m_warned = false;
};

}  // namespace bt
