// Builds widget entities in code, so that screens and panel templates read as a layout.
// Positions are anchored: `anchor` is a point of the parent as fractions of its size ((0, 0)
// lower-left, (1, 1) upper-right), `position` the offset of the widget's pivot from it and
// `size` its size, in canvas units.
//
//   bt::WidgetBuilder ui(scene);
//   bt::Entity* canvas = ui.AddCanvas("MenuCanvas", 0);                // 1080 x 1920 reference
//   bt::PanelGroup* menu = ui.AddPanel(canvas, "Menu");               // full size
//   bt::Button* play = ui.AddButton(&menu->GetEntity(), "Play", {0.5f, 0.2f}, {0, 0}, {420, 140},
//                                   "icons/ui/rounded", "PLAY");
//   bt::Text* gems = ui.AddLabel(&menu->GetEntity(), "Gems", {1, 1}, {-30, -30}, {240, 60}, "0");
//   gems->GetRectTransform().SetPivot({1, 1});
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace bt {

class Button;
class Entity;
class PanelGroup;
class RectTransform;
class Scene;
class UIImage;

class WidgetBuilder {
 public:
  explicit WidgetBuilder(Scene& scene) : m_scene(&scene) {}

  /// A screen-space canvas scaling with the screen from a reference resolution.
  Entity* AddCanvas(const std::string& name, int sortingOrder, Vector2 referenceResolution = {1080, 1920}, float match = 0.5f);
  /// An empty rectangle anchored at a point of its parent.
  Entity* AddRect(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
  /// A rectangle filling its parent, `margin` in from every edge.
  Entity* AddStretched(Entity* parent, const std::string& name, float margin = 0.0f);
  /// A full-size panel group; with a background colour of alpha > 0 it also gets a plain image
  /// (which takes presses while the group blocks input).
  PanelGroup* AddPanel(Entity* parent, const std::string& name, Color background = Color::Clear());
  UIImage* AddImage(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    const std::string& sprite, Color color = Color::White());
  Text* AddLabel(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                 const std::string& text, int fontSize = 40, TextAnchor alignment = TextAnchor::MiddleCenter);
  /// A button label's padding inside its plate, each a share of the plate's shorter side: clear
  /// of a rounded plate's corners at each end, and off its top and bottom edges.
  static constexpr float kLabelPadEnds = 0.25f;
  static constexpr float kLabelPadEdges = 0.1f;

  /// An image with a button and, unless `label` is empty, a stretched best-fit label child
  /// named "Label", padded inside the image.
  Button* AddButton(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    const std::string& sprite, const std::string& label, Color color = Color::White());
  /// Marks the widget's rectangle as screen space that pointers keep clear of
  /// (UISystem::AddKeepClear); returns the widget.
  Entity* KeepClear(Entity* widget);

 private:
  Scene* m_scene;
};

}  // namespace bt
