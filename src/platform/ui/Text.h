// A text label: plain or rich text, colour, font size and alignment. Rich text understands
// <b>, <i>, <color=#RRGGBB[AA]> (or a colour name) and <size=N>, each closed by its </tag>; a
// tag it does not understand stays in the text. With best fit the drawn size is the largest
// between MinSize and MaxSize at which the text fits its rectangle.
//
//   auto* label = entity->AddBehaviour<bt::Text>("+25");
//   label->SetFontSize(48);
//   label->SetAlignment(bt::TextAnchor::MiddleCenter);
//   for (const bt::TextRun& run : label->Runs()) { /* draw run.text in run.color */ }
//
// Labels do not take presses unless SetRaycastTarget(true) is called; a button takes the press
// through its own image.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace bt {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// A stretch of text in one style. A size of 0 means the label's size; colour is the label's
/// unless hasColor.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  int size = 0;
  bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string text) : Graphic(false), m_text(std::move(text)) {}

  const std::string& GetText() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  bool RichText() const { return m_richText; }
  void SetRichText(bool on) { m_richText = on; }
  /// [units: canvas units (pixels on an unscaled screen canvas), limit: >= 1]
  int FontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
  bool BestFit() const { return m_bestFit; }
  void SetBestFit(bool on) { m_bestFit = on; }
  int MinSize() const { return m_minSize; }
  int MaxSize() const { return m_maxSize; }
  void SetBestFitRange(int minSize, int maxSize);
  TextAnchor Alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor a) { m_alignment = a; }
  /// A rim of `color` around every glyph, `width` wide, that keeps the text readable over any
  /// background [width units: canvas units, limit: >= 0; 0 = none]. Its alpha is scaled by the
  /// text's own alpha.
  void SetOutline(Color color, float width) {
    m_outlineColor = color;
    m_outlineWidth = width < 0.0f ? 0.0f : width;
  }
  Color OutlineColor() const { return m_outlineColor; }
  float OutlineWidth() const { return m_outlineWidth; }
  /// Font name ("" = the default font).
  const std::string& Font() const { return m_font; }
  void SetFont(std::string font) { m_font = std::move(font); }

  /// The text as drawn, tags removed when rich text is on.
  std::string PlainText() const;
  /// The text in styled stretches (one run for plain text).
  std::vector<TextRun> Runs() const;
  /// Splits rich text into runs; tags it does not understand stay as text.
  static std::vector<TextRun> ParseRichText(const std::string& text);

  std::string TypeName() const override { return "Text"; }

 private:
  std::string m_text;
  bool m_richText = true;
  int m_fontSize = 14;
  bool m_bestFit = false;
  int m_minSize = 10;
  int m_maxSize = 40;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  std::string m_font;
  Color m_outlineColor = Color::Black();
  float m_outlineWidth = 0.0f;
};

}  // namespace bt
