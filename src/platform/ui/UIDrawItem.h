// One widget as the renderer draws it, in screen pixels (origin at the bottom left), with every
// inherited value already applied: the panel groups' opacity in the colour's alpha, the
// button's state tint, the clipping of masks and the best-fit font size.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bt {

class Canvas;
class Entity;
class Graphic;

struct UIDrawItem {
  enum class Kind { Image, Text, Model };
  Kind kind = Kind::Image;
  const Canvas* canvas = nullptr;
  const Graphic* graphic = nullptr;
  /// Corners on the screen: lower-left, upper-left, upper-right, lower-right [pixels].
  Vector2 corners[4];
  /// The axis-aligned box around the corners [pixels].
  Rect screenRect;
  /// Rotation of the widget on the screen [degrees, counter-clockwise].
  float rotation = 0.0f;
  bool clipped = false;
  Rect clipRect;  // when clipped: draw only inside it [pixels]
  /// Colour x state tint, alpha x effective panel-group opacity.
  Color color;
  float opacity = 1.0f;  // the panel groups' part of color.a

  // Images.
  std::string sprite;  // "" = plain rectangle of the colour
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float sliceBorder = 0.0f;  // Sliced: share of the sprite's side each corner takes

  // Text.
  std::string text;            // plain text as drawn
  std::vector<TextRun> runs;   // styled stretches (sizes already in pixels)
  int fontSize = 0;            // [pixels], best fit resolved
  int rasterLimit = 0;         // largest glyph size made for it, larger drawn scaled [pixels], 0 = any
  TextAnchor alignment = TextAnchor::UpperLeft;
  std::string font;
  Color outlineColor;          // alpha already x the text's alpha
  float outlineWidth = 0.0f;   // [pixels], 0 = no outline

  // Models (UIModelView): the root of the model's tree, framed inside screenRect.
  Entity* model = nullptr;
  float modelPitch = 0.0f;  // [degrees]
  float modelFill = 1.0f;   // share of the rectangle the model's box fills
};

}  // namespace bt
