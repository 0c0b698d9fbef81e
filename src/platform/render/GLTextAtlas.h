// One texture holding the glyphs drawn lately (GL backend only), so that every label of a
// frame draws from the same texture and batches into one call. Glyphs are packed in shelves,
// each uploaded once; when the atlas is full it starts over.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"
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
  /// The glyph's place in the atlas, uploading it if new. False when it does not fit: the
  /// caller flushes what it drew from the atlas, calls Reset() and tries again.
  bool Place(const TextCache::Glyph& glyph, Rect* out);
  void Reset();
  /// How many glyphs were sent to the GPU so far.
  uint64_t UploadCount() const { return m_uploads; }

 private:
  unsigned m_texture = 0;
  int m_size = 0;
  int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
  std::unordered_map<uint64_t, Rect> m_placed;  // by glyph serial
  uint64_t m_uploads = 0;
};

}  // namespace bt
