/*
 * Turns the UI draw list into batched quads, in list order. Draw sets each item's clip and passes
 * the item to the model callback, to DrawImage or to DrawText, which lays text out as lines of
 * pieces and finds each glyph's place in the shared atlas. Quads wait in the batch, so it is
 * flushed before the scissor changes or the atlas is reset. PlaceTexts and LayOutTexts run the
 * same layout ahead of drawing.
 */
#include "platform/render/GLUIPainter.h"

#include "platform/render/GLApi.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UIFill.h"

namespace bt {

void GLUIPainter::Draw(const std::vector<UIDrawItem>& items) {
  for (const UIDrawItem& item : items) {
    if (item.color.a <= 0.0f) continue;
    SetClip(item);
    if (item.kind == UIDrawItem::Kind::Model) {
      if (!m_models) continue;
      // The model is drawn at once, so the quads still waiting must go out first or they would
      // land on top of it.
      m_batch.Flush();
      m_models(item, m_clipping ? &m_clip : nullptr);
      // The next widget sets its clip again.
      glDisable(GL_SCISSOR_TEST);
      m_clipping = false;
    } else if (item.kind == UIDrawItem::Kind::Image) {
      DrawImage(item);
    } else {
      DrawText(item);
    }
  }
  // The last quads need their own scissor, and one left on would cut whatever is drawn next.
  m_batch.Flush();
  glDisable(GL_SCISSOR_TEST);
  m_clipping = false;
}

void GLUIPainter::SetClip(const UIDrawItem& item) {
  // Neighbours that are both unclipped, or share one rectangle, stay in the same batch.
  if (item.clipped == m_clipping && (!item.clipped || item.clipRect == m_clip)) return;
  m_batch.Flush();
  m_clipping = item.clipped;
  m_clip = item.clipRect;
  if (!m_clipping) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // A negative size is a GL error that leaves the previous box in force, so it is raised to zero,
  // which cuts everything away.
  glScissor(static_cast<GLint>(std::floor(m_clip.x)), static_cast<GLint>(std::floor(m_clip.y)),
            static_cast<GLsizei>(std::ceil(std::max(0.0f, m_clip.width))),
            static_cast<GLsizei>(std::ceil(std::max(0.0f, m_clip.height))));
}

void GLUIPainter::DrawImage(const UIDrawItem& item) {
  Sprite sprite = item.sprite.empty() ? Sprite{m_white, 0, 0} : m_sprites(item.sprite);
  m_batch.SetState(sprite.texture ? sprite.texture : m_white, QuadShading::Texture, QuadBlend::Alpha);
  Vector2 origin = item.corners[0];
  // Two edge vectors instead of a width and height let a rotated item go through the same code.
  Vector2 along = item.corners[3] - item.corners[0], up = item.corners[1] - item.corners[0];
  if (item.preserveAspect && sprite.width > 0 && sprite.height > 0) {
    // Shrink the box to the sprite's shape, centred.
    float boxAspect = along.Magnitude() / std::max(up.Magnitude(), 1e-6f);
    float spriteAspect = static_cast<float>(sprite.width) / sprite.height;
    if (spriteAspect < boxAspect) {
      // A square sprite in a 200 by 100 box gives k = 0.5: the width becomes 100 and the origin
      // moves 50 along.
      float k = spriteAspect / boxAspect;
      origin += along * (0.5f * (1 - k));
      along = along * k;
    } else {
      float k = boxAspect / spriteAspect;
      origin += up * (0.5f * (1 - k));
      up = up * k;
    }
  }
  auto vertex = [&](Vector2 uv) {
    Vector2 p = origin + along * uv.x + up * uv.y;
    return QuadVertex::Make({p.x, p.y, 0}, uv, item.color);
  };
  if (item.imageType == ImageType::Sliced && item.sliceBorder > 0.0f) {
    DrawSliced(item, origin, along, up);
    return;
  }
  // Each point serves both as the place in the box and as the texture coordinate, so a partial
  // fill cuts the sprite off instead of squeezing it.
  auto tris = UIFill::Triangles(item.imageType, item.fillMethod, item.fillOrigin, item.fillAmount, item.fillClockwise);
  for (size_t i = 0; i + 2 < tris.size(); i += 3) m_batch.AddTriangle(vertex(tris[i]), vertex(tris[i + 1]), vertex(tris[i + 2]));
}

// Nine quads: the corners keep the sprite's shape at `sliceBorder` of the shorter side, the
// edges stretch one way and the middle both.
void GLUIPainter::DrawSliced(const UIDrawItem& item, Vector2 origin, Vector2 along, Vector2 up) {
  const float width = along.Magnitude(), height = up.Magnitude();
  // With a border of 0.25, a 200 by 100 box gets corners of 25 by 25 pixels, so bx is 0.125 and by
  // 0.25, while the texture is cut at 0.25 both ways.
  const float corner = item.sliceBorder * std::min(width, height);
  const float bx = width > 0.0f ? corner / width : 0.0f, by = height > 0.0f ? corner / height : 0.0f;
  const float xs[] = {0.0f, bx, 1.0f - bx, 1.0f}, ys[] = {0.0f, by, 1.0f - by, 1.0f};
  const float b = item.sliceBorder;
  const float us[] = {0.0f, b, 1.0f - b, 1.0f};
  auto vertex = [&](int i, int j) {
    Vector2 p = origin + along * xs[i] + up * ys[j];
    return QuadVertex::Make({p.x, p.y, 0}, {us[i], us[j]}, item.color);
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m_batch.AddQuad(vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1), vertex(i + 1, j));
}

// Reset forgets every glyph's place, so the quads already batched are drawn while their
// coordinates still hold. A glyph that fails even then, such as one larger than a page, is skipped
// by DrawText.
bool GLUIPainter::Place(const TextCache::Glyph& glyph, GLTextAtlas::Rect* rect) {
  if (m_atlas.Place(glyph, rect)) return true;
  m_batch.Flush();
  m_atlas.Reset();
  return m_atlas.Place(glyph, rect);
}

// Splits each run at its newlines. A run continues the line the previous one ended on, so one line
// can mix sizes and colours. The pieces point to layouts owned elsewhere and obtained from m_text.
std::vector<GLUIPainter::Line> GLUIPainter::LayOut(const UIDrawItem& item) {
  const int baseSize = std::max(1, item.fontSize);
  std::vector<Line> lines(1);
  std::vector<TextRun> runs = item.runs;
  if (runs.empty()) {
    TextRun plain;
    plain.text = item.text;
    runs.push_back(plain);
  }
  for (const TextRun& run : runs) {
    const int size = run.size > 0 ? run.size : baseSize;
    Color color = item.color;
    // The run's colour replaces the item's, which already held the opacity, so the opacity is
    // applied again.
    if (run.hasColor) color = Color(run.color.r, run.color.g, run.color.b, run.color.a * item.opacity);
    size_t start = 0;
    // Reaching the end still counts as a pass, so a text ending in a newline gets a last, empty
    // line with a height.
    while (start <= run.text.size()) {
      size_t end = run.text.find('\n', start);
      std::string part = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      Line& line = lines.back();
      // A least height that gives blank lines room: size 20 takes 23 pixels.
      line.height = std::max(line.height, static_cast<int>(std::lround(size * 1.17f)));
      // Sizes above the limit share its glyphs, stretched: size 120 with a limit of 60 doubles the
      // scale.
      const int glyphSize = item.rasterLimit > 0 ? std::min(size, item.rasterLimit) : size;
      if (const TextCache::Layout* layout = m_text.Get(part, glyphSize, run.bold)) {
        const float scale = TextCache::DrawScale(glyphSize) * static_cast<float>(size) / static_cast<float>(glyphSize);
        line.pieces.push_back({layout, scale, color});
        // Rounded per piece, just as DrawText advances x, so alignment uses the width really
        // drawn.
        line.width += static_cast<int>(std::lround(layout->width * scale));
        line.height = std::max(line.height, static_cast<int>(std::lround(layout->height * scale)));
      }
      if (end == std::string::npos) break;
      lines.emplace_back();
      start = end + 1;
    }
  }
  return lines;
}

void GLUIPainter::LayOutTexts(const std::vector<UIDrawItem>& items) {
  for (const UIDrawItem& item : items)
    if (item.kind == UIDrawItem::Kind::Text && item.color.a > 0.0f) LayOut(item);
}

// Asks the atlas directly, so a full one ends the work instead of being reset. Glyphs placed up to
// then stay.
bool GLUIPainter::PlaceTexts(const std::vector<UIDrawItem>& items) {
  GLTextAtlas::Rect rect;
  for (const UIDrawItem& item : items) {
    if (item.kind != UIDrawItem::Kind::Text || item.color.a <= 0.0f) continue;
    for (const Line& line : LayOut(item))
      for (const Piece& piece : line.pieces)
        for (const TextCache::GlyphQuad& q : piece.layout->glyphs)
          if (!m_atlas.Place(*q.glyph, &rect)) return false;
  }
  return true;
}

void GLUIPainter::DrawText(const UIDrawItem& item) {
  const std::vector<Line> lines = LayOut(item);
  int total = 0;
  for (const Line& l : lines) total += l.height;
  const Rect& r = item.screenRect;
  // The value counts through rows of three: 5 is column 2, row 1, meaning right-aligned at
  // mid-height.
  const int column = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
  // y grows upward. For a rectangle at y 100, 60 high, and 20 pixels of text, the top is 160, 140
  // or 120.
  const float topStart = row == 0 ? r.y + r.height : row == 1 ? r.y + 0.5f * (r.height + total) : r.y + total;
  // The outline is the text drawn in its colour at eight offsets around each glyph, under the
  // text itself.
  auto pass = [&](Vector2 offset, const Color* tint) {
    float top = topStart;
    for (const Line& line : lines) {
      float x = column == 0 ? r.x : column == 1 ? r.x + 0.5f * (r.width - line.width) : r.x + r.width - line.width;
      x = std::round(x) + offset.x;
      const float lineTop = std::round(top) + offset.y;
      for (const Piece& piece : line.pieces) {
        // Pieces sit on the line's bottom.
        const float k = piece.scale;
        const float pieceTop = lineTop - static_cast<float>(line.height) + std::round(piece.layout->height * k);
        const Color c = tint ? *tint : piece.color;
        for (const TextCache::GlyphQuad& q : piece.layout->glyphs) {
          GLTextAtlas::Rect uv;
          if (!Place(*q.glyph, &uv)) continue;
          m_batch.SetState(m_atlas.Texture(), QuadShading::AlphaTexture, QuadBlend::Alpha);
          const float x0 = x + q.x * k, x1 = x0 + uv.width * k;
          // q.y counts downward from the piece's top, hence the subtraction. The glyph's first
          // row, at uvMin.y, belongs to the upper edge y1.
          const float y1 = pieceTop - q.y * k, y0 = y1 - uv.height * k;
          m_batch.AddQuad(QuadVertex::Make({x0, y0, 0}, {uv.uvMin.x, uv.uvMax.y}, c),
                          QuadVertex::Make({x0, y1, 0}, {uv.uvMin.x, uv.uvMin.y}, c),
                          QuadVertex::Make({x1, y1, 0}, {uv.uvMax.x, uv.uvMin.y}, c),
                          QuadVertex::Make({x1, y0, 0}, {uv.uvMax.x, uv.uvMax.y}, c));
        }
        x += std::round(piece.layout->width * k);
      }
      top -= static_cast<float>(line.height);
    }
  };
  m_batch.SetState(m_atlas.Texture(), QuadShading::AlphaTexture, QuadBlend::Alpha);
  if (item.outlineWidth > 0.0f && item.outlineColor.a > 0.0f) {
    // At least one pixel, or a thin outline would round away to nothing. A width of 3 gives
    // straight offsets of 3 and diagonal ones of 2, about equally far out.
    const float d = std::max(1.0f, std::round(item.outlineWidth));
    const float k = std::round(d * 0.7071f);
    for (Vector2 o : {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d}, Vector2{k, k}, Vector2{-k, k},
                      Vector2{k, -k}, Vector2{-k, -k}})
      pass(o, &item.outlineColor);
  }
  pass({0, 0}, nullptr);
}

}  // namespace bt
