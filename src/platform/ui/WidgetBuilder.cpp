/*
 * Turns layout calls into scene entities carrying the UI behaviours they need. Fixed-size widgets
 * start from AddRect and parent-filling ones from AddStretched; images, labels, buttons and panels
 * add their own behaviours on top. A canvas is created without a parent, and its entity is then
 * passed as the parent of what goes on it. The builder keeps only the scene pointer, so the
 * returned pointers are the caller's handle for further changes.
 */
#include "platform/ui/WidgetBuilder.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

namespace bt {

Entity* WidgetBuilder::AddCanvas(const std::string& name, int sortingOrder, Vector2 referenceResolution, float match) {
  Entity* e = m_scene->CreateEntity(name);
  auto* canvas = e->AddBehaviour<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetReferenceResolution(referenceResolution, match);
  return e;
}

Entity* WidgetBuilder::AddRect(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  Entity* e = m_scene->CreateEntity(name, parent);
  auto* rt = e->AddBehaviour<RectTransform>();
  // Both anchors are the same point, so the size delta below is the full size and does not follow
  // the parent's.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return e;
}

Entity* WidgetBuilder::AddStretched(Entity* parent, const std::string& name, float margin) {
  Entity* e = m_scene->CreateEntity(name, parent);
  auto* rt = e->AddBehaviour<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  // With anchors at opposite corners the size delta is added to the parent's size: a margin of 20
  // gives -40, which the centred position splits into 20 per side.
  rt->SetSizeDelta({-2.0f * margin, -2.0f * margin});
  rt->SetAnchoredPosition({0, 0});
  return e;
}

PanelGroup* WidgetBuilder::AddPanel(Entity* parent, const std::string& name, Color background) {
  Entity* e = AddStretched(parent, name);
  if (background.a > 0.0f) e->AddBehaviour<UIImage>()->SetColor(background);
  return e->AddBehaviour<PanelGroup>();
}

UIImage* WidgetBuilder::AddImage(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                                 const std::string& sprite, Color color) {
  auto* image = AddRect(parent, name, anchor, position, size)->AddBehaviour<UIImage>(sprite);
  image->SetColor(color);
  return image;
}

Text* WidgetBuilder::AddLabel(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                              const std::string& text, int fontSize, TextAnchor alignment) {
  auto* label = AddRect(parent, name, anchor, position, size)->AddBehaviour<Text>(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(alignment);
  return label;
}

Button* WidgetBuilder::AddButton(Entity* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                                 const std::string& sprite, const std::string& label, Color color) {
  UIImage* image = AddImage(parent, name, anchor, position, size, sprite, color);
  auto* button = image->GetEntity().AddBehaviour<Button>();
  button->SetTargetGraphic(image);
  if (!label.empty()) {
    // A 420 x 140 button has a shorter side of 140, so the margin is 14 on all sides; the ends are
    // then widened to 35, leaving the label 350 x 112.
    Entity* area = AddStretched(&image->GetEntity(), "Label", kLabelPadEdges * std::fmin(size.x, size.y));
    const float padX = kLabelPadEnds * std::fmin(size.x, size.y);
    if (auto* rect = area->GetBehaviour<RectTransform>()) {
      // Only x is replaced; y is read back to keep the margin AddStretched set.
      rect->SetOffsetMin({padX, rect->OffsetMin().y});
      rect->SetOffsetMax({-padX, rect->OffsetMax().y});
    }
    auto* text = area->AddBehaviour<Text>(label);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetBestFit(true);
    // The upper limit is cut to a whole number: a height of 140 gives 84.
    text->SetBestFitRange(12, static_cast<int>(size.y * 0.6f));
    text->SetFontSize(static_cast<int>(size.y * 0.6f));
  }
  return button;
}

Entity* WidgetBuilder::KeepClear(Entity* widget) {
  // A null widget, or one without a RectTransform, is passed back unmarked.
  if (RectTransform* rect = widget ? widget->GetBehaviour<RectTransform>() : nullptr)
    m_scene->GetEngine().Service<UISystem>().AddKeepClear(*rect);
  return widget;
}

}  // namespace bt
