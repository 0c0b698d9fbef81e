// Draws the UI's draw list in screen pixels (GL backend only): images with their fill and
// tint, text from the shared glyph atlas with rich-text runs, clipping by masks. Every item
// arrives with its panel groups' opacity already in its colour.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/GLQuadBatch.h"
#include "platform/render/GLTextAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/ui/UIDrawItem.h"

namespace bt {

class GLUIPainter {
 public:
  struct Sprite {
    unsigned texture = 0;
    int width = 0, height = 0;  // 0 when unknown
  };
  using SpriteLookup = std::function<Sprite(const std::string& name)>;
  /// Draws a model item; it may change any GL state but the scissor's.
  using ModelPainter = std::function<void(const UIDrawItem& item, const Rect* clip)>;

  GLUIPainter(GLQuadBatch& batch, GLTextAtlas& atlas, TextCache& text, SpriteLookup sprites, unsigned white,
              ModelPainter models = nullptr)
      : m_batch(batch), m_atlas(atlas), m_text(text), m_sprites(std::move(sprites)), m_white(white),
        m_models(std::move(models)) {}
  void Draw(const std::vector<UIDrawItem>& items);
  /// Puts every text of `items` into the atlas ahead of drawing; false when they do not all
  /// fit. Software GL finishes every draw that reads a texture before that texture changes,
  /// so texts placed in the middle of a frame stall it.
  bool PlaceTexts(const std::vector<UIDrawItem>& items);
  /// Lays out every text of `items` with its glyphs rasterised, as drawing them would, without
  /// touching GL: what the texts cost in glyphs.
  void LayOutTexts(const std::vector<UIDrawItem>& items);

 private:
  struct Piece {
    const TextCache::Layout* layout;
    float scale;  // drawn pixels per layout pixel
    Color color;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0, height = 0;
  };
  /// The text's lines, each a run of laid out pieces.
  std::vector<Line> LayOut(const UIDrawItem& item);
  void SetClip(const UIDrawItem& item);
  void DrawImage(const UIDrawItem& item);
  void DrawSliced(const UIDrawItem& item, Vector2 origin, Vector2 along, Vector2 up);
  void DrawText(const UIDrawItem& item);
  bool Place(const TextCache::Glyph& glyph, GLTextAtlas::Rect* rect);

  GLQuadBatch& m_batch;
  GLTextAtlas& m_atlas;
  TextCache& m_text;
  SpriteLookup m_sprites;
  unsigned m_white;
  ModelPainter m_models;
  bool m_clipping = false;
  Rect m_clip;
};

}  // namespace bt
