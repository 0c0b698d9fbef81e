/*
 * Keeps glyph coverage in a one-channel texture and turns the slots GlyphPages hands out into
 * texture coordinates. Init needs a current GL context and must come first, since Place returns
 * false until it has run. A glyph already placed costs a lookup, a new one an upload.
 */
#include "platform/render/GLTextAtlas.h"

#include "platform/render/GLApi.h"

#include <algorithm>
#include <vector>

namespace bt {

GLTextAtlas::~GLTextAtlas() {
  if (m_texture) glDeleteTextures(1, &m_texture);
}

void GLTextAtlas::Init(int size) {
  m_size = size;
  // Pages of a quarter of the side: a glyph of the largest raster size (256 pixels) fits one.
  m_pages = std::make_unique<GlyphPages>(size, size / 4);
  glGenTextures(1, &m_texture);
  glBindTexture(GL_TEXTURE_2D, m_texture);
  std::vector<uint8_t> zero(static_cast<size_t>(size) * size, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLTextAtlas::BeginFrame() {
  if (m_pages) m_pages->BeginFrame();
}

void GLTextAtlas::Reset() {
  // Only the bookkeeping is emptied. Rectangles handed out before point at places that new glyphs
  // may overwrite, so what uses them must be drawn first.
  if (m_pages) m_pages->Clear();
  ++m_resets;
}

bool GLTextAtlas::Place(const TextCache::Glyph& glyph, Rect* out) {
  if (!m_pages) return false;
  const int w = glyph.width, h = glyph.height;
  GlyphPages::Slot slot;
  if (!m_pages->Find(glyph.serial, &slot)) {
    if (!m_pages->Allocate(glyph.serial, w, h, &slot)) return false;
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Coverage rows are packed without padding, and GL's default four-byte alignment would skew
    // widths such as 13.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (slot.clearPage) {
      const int side = m_pages->PageSize();
      int x = 0, y = 0;
      m_pages->PageCorner(slot.page, &x, &y);
      const std::vector<uint8_t> zero(static_cast<size_t>(side) * side, 0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, side, side, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, w, h, GL_RED, GL_UNSIGNED_BYTE, glyph.coverage.data());
    ++m_uploads;
  }
  // In a 2048 atlas, a glyph 32 pixels wide at x 512 spans u 0.25 to 0.265625.
  const float s = static_cast<float>(m_size);
  *out = Rect{{slot.x / s, slot.y / s}, {(slot.x + w) / s, (slot.y + h) / s}, w, h};
  return true;
}

}  // namespace bt
