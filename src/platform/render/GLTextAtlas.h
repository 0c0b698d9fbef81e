// One texture holding the rasters of the texts drawn lately (GL backend only), so that every
// label of a frame draws from the same texture and batches into one call. Texts are packed
// in shelves; when the atlas is full it starts over.
#pragma once

#include <cstdint>
#include <map>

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
  /// The text's place in the atlas, uploading it if new. False when it does not fit: the
  /// caller flushes what it drew from the atlas, calls Reset() and tries again.
  bool Place(const TextCache::Entry& entry, Rect* out);
  void Reset();

 private:
  unsigned m_texture = 0;
  int m_size = 0;
  int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
  std::map<uint64_t, Rect> m_placed;  // by raster serial
};

}  // namespace bt
