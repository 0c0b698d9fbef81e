/*
 * Composes the engine's plain widgets into the game's styled labels, buttons, plates and windows.
 * Text goes in as an English key, and the AutoTranslate put on the same entity replaces it later,
 * so callers pass keys rather than translated text; GameTitle is the exception. Window is built
 * from Plate and Label, and IconButton takes its caption from Label.
 */
#include "ui/ScreenBuilder.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/AutoTranslate.h"
#include "ui/UIStyle.h"

bt::Text* ScreenBuilder::Label(bt::Entity* parent, const std::string& name, bt::Vector2 anchor, bt::Vector2 position,
                               bt::Vector2 size, const std::string& key, int fontSize, bt::Color color,
                               bt::TextAnchor alignment) {
  bt::Text* text = m_ui.AddLabel(parent, name, anchor, position, size, key, fontSize, alignment);
  text->SetColor(color);
  // Keys and translations show as written, without tag parsing; GameTitle leaves this out because
  // its bold tag must work. The smallest best-fit size is capped at the label's own: a label of
  // size 14 gets 14 to 14, not 18 to 14.
  text->SetRichText(false);
  // Translating turns best fit on: a longer translation shrinks, none grows past the size.
  text->SetBestFitRange(std::min(18, fontSize), fontSize);
  text->GetEntity().AddBehaviour<AutoTranslate>();
  return text;
}

bt::Text* ScreenBuilder::GameTitle(bt::Entity* parent, bt::Vector2 anchor, bt::Vector2 position, bt::Vector2 size,
                                   int fontSize) {
  // The name is the same in every language: it is not translated.
  const std::string name = "<b>BEAMTOWN</b>";
  const float rim = static_cast<float>(fontSize) * 0.05f;
  // The shadow is added before the letters so that it lies beneath them. Its drop follows the font
  // size: at 100 the rim is 5 and the shadow sits 8 units lower.
  bt::Text* shadow = m_ui.AddLabel(parent, "TitleShadow", anchor, position + bt::Vector2{0, -rim * 1.6f}, size, name,
                                   fontSize, bt::TextAnchor::MiddleCenter);
  shadow->SetColor(bt::Color(0.0f, 0.0f, 0.0f, 0.35f));
  shadow->SetOutline(bt::Color(0.0f, 0.0f, 0.0f, 0.35f), rim);
  bt::Text* title = m_ui.AddLabel(parent, "Title", anchor, position, size, name, fontSize, bt::TextAnchor::MiddleCenter);
  title->SetColor(UIStyle::kBeam);
  title->SetOutline(UIStyle::kBeamText, rim);
  return title;
}

bt::Button* ScreenBuilder::Button(bt::Entity* parent, const std::string& name, bt::Vector2 anchor,
                                  bt::Vector2 position, bt::Vector2 size, const std::string& key, bt::Color color,
                                  bt::Color textColor) {
  bt::Button* button = m_ui.AddButton(parent, name, anchor, position, size, UIStyle::kRounded, key, color);
  // The text lives on a child found by the name Label; without that child the button comes back
  // with neither text colour nor translation.
  if (bt::Entity* label = button->GetEntity().FindChild("Label")) {
    auto* text = label->GetBehaviour<bt::Text>();
    text->SetColor(textColor);
    text->SetRichText(false);
    label->AddBehaviour<AutoTranslate>();
  }
  return button;
}

bt::Button* ScreenBuilder::IconButton(bt::Entity* parent, const std::string& name, bt::Vector2 anchor,
                                      bt::Vector2 position, const std::string& icon, const std::string& captionKey) {
  bt::Button* button = m_ui.AddButton(parent, name, anchor, position, {150, 150}, "icons/ui/circle", "",
                                      UIStyle::kPanel);
  bt::Entity* e = &button->GetEntity();
  // The icon covers the middle of the button, so it lets presses through to the button itself.
  m_ui.AddImage(e, "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96}, icon)->SetRaycastTarget(false);
  // As wide as keeps a button at the screen's side inside the safe area; longer words shrink.
  Label(e, "Caption", {0.5f, 0.0f}, {0, -28}, {200, 48}, captionKey, 34, UIStyle::kText)->SetBestFitRange(16, 34);
  return button;
}

bt::UIImage* ScreenBuilder::Plate(bt::Entity* parent, const std::string& name, bt::Vector2 anchor,
                                  bt::Vector2 position, bt::Vector2 size, bt::Color color) {
  bt::UIImage* plate = m_ui.AddImage(parent, name, anchor, position, size, UIStyle::kRounded, color);
  // A plate takes no presses: in a window they fall to the scrim behind it.
  plate->SetRaycastTarget(false);
  return plate;
}

bt::Entity* ScreenBuilder::Window(bt::Entity& root, const std::string& titleKey, bt::Vector2 cardSize) {
  auto* rt = root.AddBehaviour<bt::RectTransform>();
  // Anchors at opposite corners with no extra size make the window follow its parent's size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddBehaviour<bt::UIImage>()->SetColor(UIStyle::kScrim);
  root.AddBehaviour<bt::PanelGroup>();
  // Above the bottom banner strip, and within a landscape screen's height.
  bt::Entity* card = &Plate(&root, "Card", {0.5f, 0.5f}, {0, 70}, cardSize, UIStyle::kPanel)->GetEntity();
  Label(card, "Title", {0.5f, 1}, {0, -55}, {640, 90}, titleKey, 72, UIStyle::kBeam);
  return card;
}
