/*
 * Turns text into RGBA bitmaps and keeps them in a map while they are in use. Get looks up the
 * text, and on a miss fetches the font, renders, copies the pixels and stamps a new serial.
 * OnFrameEnd advances the frame count and evicts, so a text must be asked for now and then to stay
 * cached.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace bt {

namespace {
// Counted in OnFrameEnd calls: five seconds at 60 frames a second.
constexpr int kEvictAfterFrames = 300;
constexpr int kMinPixels = 4, kMaxPixels = 256;
const char* const kRegularFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                     "/usr/share/fonts/TTF/DejaVuSans.ttf"};
const char* const kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"};
}  // namespace

struct TextCache::Font {
  TTF_Font* font = nullptr;
  ~Font() {
    if (font) TTF_CloseFont(font);
  }
};

TextCache::TextCache(Engine& engine) : EngineService(engine) {
  m_ready = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!m_ready) Log::Error("text: SDL_ttf failed to start: {}", TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts must close while SDL_ttf is still running; left to the member's own destructor, they
  // would close after TTF_Quit.
  m_fonts.clear();
  if (m_ready) TTF_Quit();
}

TextCache::Font* TextCache::FontFor(int pixelSize, bool bold) {
  if (!m_ready) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto& slot = m_fonts[{pixelSize, bold}];
  // A font that failed to open keeps its slot with a null handle, so the paths are not tried again
  // for that size and weight.
  if (!slot) {
    slot = std::make_unique<Font>();
    for (const char* path : bold ? kBoldFonts : kRegularFonts)
      if ((slot->font = TTF_OpenFont(path, pixelSize))) break;
    if (!slot->font && !m_warned) {
      m_warned = true;
      Log::Error("text: no DejaVu font found (install fonts-dejavu-core)");
    }
  }
  return slot->font ? slot.get() : nullptr;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold) {
  if (text.empty()) return nullptr;
  // Sizes beyond the limits share the one raster they are drawn with: a label swelling as its
  // saucer nears the camera is not rasterised again every frame.
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  Key key{text, pixelSize, bold};
  auto it = m_entries.find(key);
  if (it != m_entries.end()) {
    it->second.lastUsedFrame = m_frame;
    return &it->second;
  }
  Font* font = FontFor(pixelSize, bold);
  if (!font) return nullptr;
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font->font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  Entry entry;
  entry.image = Bitmap(rgba->w, rgba->h);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Copied row by row, because the surface's rows may be padded while the bitmap's are packed.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4,
                entry.image.Pixels().begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  SDL_FreeSurface(rgba);
  entry.serial = ++m_serial;
  entry.lastUsedFrame = m_frame;
  // Map nodes do not move, so the pointer survives later insertions and lasts until this entry is
  // evicted.
  return &m_entries.emplace(std::move(key), std::move(entry)).first->second;
}

bool TextCache::Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
  Font* font = FontFor(pixelSize, bold);
  if (!font) return false;
  return TTF_SizeUTF8(font->font, text.c_str(), width, height) == 0;
}

void TextCache::OnFrameEnd() {
  ++m_frame;
  // An entry last used at frame 100 goes when the count reaches 401.
  std::erase_if(m_entries, [this](const auto& kv) { return m_frame - kv.second.lastUsedFrame > kEvictAfterFrames; });
}

}  // namespace bt
