#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace bt {

namespace {
constexpr int kEvictAfterFrames = 300;
// A large glyph no kept layout draws stays this long (a minute at 60 frames a second): a score
// pop-up punching in again finds its sizes, a banner gone for good lets them go.
constexpr int kKeepLargeGlyphFrames = 3600;
constexpr int kMinPixels = 4, kMaxPixels = 256;
// Sizes up to this get glyphs of their own; larger ones share the next size of a coarser
// ladder, drawn scaled down (by less than 10 %): a label punching in or swelling goes through
// a few sizes of glyphs, not one a frame.
constexpr int kExactPixels = 40;
constexpr uint32_t kReplacement = 0xFFFD;  // drawn for bytes that are not UTF-8
const char* const kRegularFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/TTF/DejaVuSans.ttf"};
const char* const kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
}  // namespace

// One face per weight, set to the size of the glyphs being made: glyphs are kept here, so
// SDL_ttf's own per-size caches would only hold copies.
struct TextCache::Font {
  TTF_Font* font = nullptr;
  bool bold = false;
  int size = 0;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache(Engine& engine) : EngineService(engine) {
  m_ready = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!m_ready) Log::Error("text: SDL_ttf failed to start: {}", TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& f : m_fonts) f.reset();
  if (m_ready) TTF_Quit();
}

TextCache::Font* TextCache::FontFor(int pixelSize, bool bold) {
  if (!m_ready) return nullptr;
  auto& slot = m_fonts[bold ? 1 : 0];
  if (!slot) {
    slot = std::make_unique<Font>();
    slot->bold = bold;
    for (const char* path : bold ? kBoldFonts : kRegularFonts)
      if ((slot->font = TTF_OpenFont(path, pixelSize))) break;
    if (!slot->font && !m_warned) {
      m_warned = true;
      Log::Error("text: no DejaVu font found (install fonts-dejavu-core)");
    }
    slot->size = pixelSize;
  }
  if (!slot->font) return nullptr;
  if (slot->size != pixelSize && TTF_SetFontSize(slot->font, pixelSize) == 0) slot->size = pixelSize;
  return slot->size == pixelSize ? slot.get() : nullptr;
}

uint64_t TextCache::GlyphKey(int pixelSize, bool bold, uint32_t codePoint) {
  return static_cast<uint64_t>(pixelSize) << 33 | static_cast<uint64_t>(bold) << 32 | codePoint;
}

TextCache::Glyph* TextCache::GlyphFor(Font& font, uint32_t codePoint) {
  const uint64_t key = GlyphKey(font.size, font.bold, codePoint);
  auto it = m_glyphs.find(key);
  if (it != m_glyphs.end()) return &it->second;
  Glyph& glyph = m_glyphs[key];
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(font.font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    glyph.left = minX;
    glyph.top = maxY;
    glyph.width = std::max(0, maxX - minX);
    glyph.height = std::max(0, maxY - minY);
    glyph.advance = advance;
  }
  return &glyph;
}

void TextCache::Rasterise(Font& font, uint32_t codePoint, Glyph& glyph) {
  glyph.serial = ++m_serial;
  glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font.font, codePoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;  // bytes R,G,B,A
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) return;
  // SDL_ttf puts the pen at the surface's left and the baseline one ascent down, each moved on
  // by what the glyph reaches beyond them (left of the pen, above the ascent).
  const int x0 = std::max(0, glyph.left), y0 = std::max(0, TTF_FontAscent(font.font) - glyph.top);
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < glyph.height && y0 + y < rgba->h; ++y)
    for (int x = 0; x < glyph.width && x0 + x < rgba->w; ++x)
      glyph.coverage[static_cast<size_t>(y) * glyph.width + x] =
          px[static_cast<size_t>(y0 + y) * rgba->pitch + static_cast<size_t>(x0 + x) * 4 + 3];
  SDL_FreeSurface(rgba);
}

void TextCache::LayOutLine(Font& font, const std::string& text, size_t begin, size_t end, int top, Layout* out) {
  const int ascent = TTF_FontAscent(font.font);
  const size_t first = out->glyphs.size();
  int pen = 0, minX = 0, maxX = 0;
  uint32_t previous = 0;
  for (size_t i = begin; i < end;) {
    uint32_t codePoint = kReplacement;
    const size_t length = Utf8SequenceAt(text, i, &codePoint);
    i += length ? length : 1;
    if (!length) codePoint = kReplacement;
    if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font.font, previous, codePoint);
    previous = codePoint;
    Glyph* glyph = GlyphFor(font, codePoint);
    if (glyph->width > 0 && glyph->height > 0) {
      ++glyph->layouts;
      glyph->unusedSince = m_frame;
      out->glyphs.push_back({glyph, pen + glyph->left, top + ascent - glyph->top});
      minX = std::min(minX, pen + glyph->left);
      maxX = std::max(maxX, pen + glyph->left + glyph->width);
    }
    pen += glyph->advance;
  }
  // Ink left of the first pen position widens the line to the left, as SDL_ttf draws it.
  for (size_t k = first; k < out->glyphs.size(); ++k) out->glyphs[k].x -= minX;
  out->width = std::max(out->width, std::max(maxX, pen) - minX);
}

int TextCache::RasterSize(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  if (pixelSize > 128) {
    for (int size : {152, 181, 215})
      if (pixelSize <= size) return size;
    return kMaxPixels;
  }
  const int step = pixelSize <= kExactPixels ? 1 : pixelSize <= 80 ? 4 : 8;
  return (pixelSize + step - 1) / step * step;
}

float TextCache::DrawScale(int pixelSize) {
  return static_cast<float>(std::clamp(pixelSize, kMinPixels, kMaxPixels)) / static_cast<float>(RasterSize(pixelSize));
}

TextCache::Layout* TextCache::LayOut(const std::string& text, int pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  pixelSize = RasterSize(pixelSize);
  Key key{text, pixelSize, bold};
  auto it = m_layouts.find(key);
  if (it != m_layouts.end()) {
    it->second.lastUsedFrame = m_frame;
    return &it->second;
  }
  Font* font = FontFor(pixelSize, bold);
  if (!font) return nullptr;
  Layout layout;
  // Lines one line skip apart; the box is as tall as the lines' fonts, or their ink where it
  // reaches beyond.
  const int skip = TTF_FontLineSkip(font->font);
  int last = 0;
  for (size_t begin = 0;; ++last) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    LayOutLine(*font, text, begin, end, last * skip, &layout);
    if (end == text.size()) break;
    begin = end + 1;
  }
  int top = 0, bottom = last * skip + TTF_FontHeight(font->font);
  for (const GlyphQuad& q : layout.glyphs) top = std::min(top, q.y), bottom = std::max(bottom, q.y + q.glyph->height);
  for (GlyphQuad& q : layout.glyphs) q.y -= top;
  layout.height = bottom - top;
  layout.lastUsedFrame = m_frame;
  return &m_layouts.emplace(std::move(key), std::move(layout)).first->second;
}

const TextCache::Layout* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
  Layout* layout = LayOut(text, pixelSize, bold);
  if (!layout || layout->rasterised) return layout;
  pixelSize = RasterSize(pixelSize);
  Font* font = FontFor(pixelSize, bold);
  if (!font) return nullptr;
  uint32_t codePoint = 0;
  for (size_t i = 0, n; i < text.size(); i += n ? n : 1) {
    n = Utf8SequenceAt(text, i, &codePoint);
    if (!n) codePoint = kReplacement;
    auto it = m_glyphs.find(GlyphKey(pixelSize, bold, codePoint));  // '\n' has none
    if (it != m_glyphs.end() && !it->second.serial && it->second.width > 0 && it->second.height > 0)
      Rasterise(*font, codePoint, it->second);
  }
  layout->rasterised = true;
  return layout;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
  if (text.empty()) {
    Font* font = FontFor(RasterSize(pixelSize), bold);
    if (!font) return false;
    *width = 0;
    *height = static_cast<int>(std::lround(TTF_FontHeight(font->font) * DrawScale(pixelSize)));
    return true;
  }
  const Layout* layout = LayOut(text, pixelSize, bold);
  if (!layout) return false;
  *width = static_cast<int>(std::lround(layout->width * DrawScale(pixelSize)));
  *height = static_cast<int>(std::lround(layout->height * DrawScale(pixelSize)));
  return true;
}

void TextCache::OnFrameEnd() {
  ++m_frame;
  for (auto it = m_layouts.begin(); it != m_layouts.end();) {
    if (m_frame - it->second.lastUsedFrame <= kEvictAfterFrames) {
      ++it;
      continue;
    }
    for (const GlyphQuad& q : it->second.glyphs)
      if (--q.glyph->layouts == 0) q.glyph->unusedSince = m_frame;
    it = m_layouts.erase(it);
  }
  // Large glyphs are many (a ladder of sizes per banner) and heavy; they are rasterised again
  // should their text come back.
  if (m_frame % kEvictAfterFrames == 0)
    std::erase_if(m_glyphs, [this](const auto& kv) {
      return kv.first >> 33 > static_cast<uint64_t>(kExactPixels) && kv.second.layouts == 0 &&
             m_frame - kv.second.unusedSince > kKeepLargeGlyphFrames;
    });
}

}  // namespace bt
