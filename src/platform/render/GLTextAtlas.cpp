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

void GLTextAtlas::Reset() {
  m_placed.clear();
  m_shelfX = m_shelfY = m_shelfHeight = 0;
}

bool GLTextAtlas::Place(const TextCache::Glyph& glyph, Rect* out) {
  auto it = m_placed.find(glyph.serial);
  if (it != m_placed.end()) {
    *out = it->second;
    return true;
  }
  const int w = glyph.width, h = glyph.height;
  const int pad = 1;  // keeps linear filtering from reading a neighbour
  if (w + pad > m_size || h + pad > m_size) return false;
  if (m_shelfX + w + pad > m_size) {
    m_shelfX = 0;
    m_shelfY += m_shelfHeight;
    m_shelfHeight = 0;
  }
  if (m_shelfY + h + pad > m_size) return false;
  glBindTexture(GL_TEXTURE_2D, m_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, m_shelfX, m_shelfY, w, h, GL_RED, GL_UNSIGNED_BYTE, glyph.coverage.data());
  ++m_uploads;
  const float s = static_cast<float>(m_size);
  Rect r{{m_shelfX / s, m_shelfY / s}, {(m_shelfX + w) / s, (m_shelfY + h) / s}, w, h};
  m_shelfX += w + pad;
  m_shelfHeight = std::max(m_shelfHeight, h + pad);
  m_placed.emplace(glyph.serial, r);
  *out = r;
  return true;
}

}  // namespace bt
