// One texture holding the glyphs drawn lately (GL backend only), so that every label of a
// frame draws from the same texture and batches into one call. Glyphs are packed in pages
// (GlyphPages), each uploaded once; when the atlas is full the page drawn from longest ago is
// refilled, so the glyphs in steady use stay where they are.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/GlyphPages.h"
#include "platform/render/TextCache.h"

namespace bt {

class GLTextAtlas {
 public:
  struct Rect {
    Vector2 uvMin, uvMax;
    int width = 0, height = 0;  // pixels
  };
  ~GLTextAtlas();
  void Init(int size = 2048);
  unsigned Texture() const { return m_texture; }
  /// Called once a frame before the frame's first Place().
  void BeginFrame();
  /// The glyph's place in the atlas, uploading it if new. False when it does not fit even
  /// after refilling every page not drawn from this frame: the caller flushes what it drew
  /// from the atlas, calls Reset() and tries again.
  bool Place(const TextCache::Glyph& glyph, Rect* out);
  void Reset();
  /// How many glyphs were sent to the GPU so far.
  uint64_t UploadCount() const { return m_uploads; }
  /// How many pages were refilled to make room, and how often the whole atlas started over.
  uint64_t PageEvictions() const { return m_pages ? m_pages->Evictions() : 0; }
  uint64_t ResetCount() const { return m_resets; }

 private:
  unsigned m_texture = 0;
  int m_size = 0;
  std::unique_ptr<GlyphPages> m_pages;
  uint64_t m_uploads = 0, m_resets = 0;
};

}  // namespace bt
