// A text label placed in the world (name tags, debug labels): drawn as a camera-facing quad
// whose height is one line of text, anchored at its centre.
//   auto* label = entity->AddBehaviour<bt::WorldText>();
//   label->SetText("Ufo 3"); label->SetColor(Color::Yellow()); label->SetLineHeight(0.8f);
// The text is rasterised once and cached until it changes.
#pragma once

#include <string>

#include "platform/render/Renderer.h"

namespace bt {

class WorldText : public Renderer {
 public:
  RendererKind Kind() const override { return RendererKind::Text; }
  const std::string& Text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  Color GetColor() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  /// Height of one line in the world [units: world units, limit: > 0].
  float LineHeight() const { return m_lineHeight; }
  void SetLineHeight(float h) { m_lineHeight = h; }
  /// Raster size of the glyphs [units: pixels].
  int FontPixels() const { return m_fontPixels; }
  void SetFontPixels(int px) { m_fontPixels = px; }
  bool Bold() const { return m_bold; }
  void SetBold(bool bold) { m_bold = bold; }
  Bounds LocalBounds() const override;

 private:
  std::string m_text;
  Color m_color = Color::White();
  float m_lineHeight = 1.0f;
  int m_fontPixels = 32;
  bool m_bold = false;
};

}  // namespace bt
