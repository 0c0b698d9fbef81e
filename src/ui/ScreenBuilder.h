// Builds the game's screens in the town's look (UIStyle) on top of the engine's WidgetBuilder:
// labels and buttons carry English text keys that AutoTranslate turns into the player's
// language when they start.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/WidgetBuilder.h"

namespace bt {
class Button;
class Entity;
class PanelGroup;
class Text;
class UIImage;
}  // namespace bt

class ScreenBuilder {
 public:
  explicit ScreenBuilder(bt::Scene& scene) : m_ui(scene) {}
  bt::WidgetBuilder& Widgets() { return m_ui; }

  /// A translated label (`key` is an English text of the localisation table, or plain text).
  bt::Text* Label(bt::Entity* parent, const std::string& name, bt::Vector2 anchor, bt::Vector2 position,
                  bt::Vector2 size, const std::string& key, int fontSize, bt::Color color = bt::Color::White(),
                  bt::TextAnchor alignment = bt::TextAnchor::MiddleCenter);
  /// The game's name in its title look: heavy beam-yellow letters with a dark rim over a soft
  /// shadow (the menu and the loading screen). Returns the letters' label, named "Title".
  bt::Text* GameTitle(bt::Entity* parent, bt::Vector2 anchor, bt::Vector2 position, bt::Vector2 size, int fontSize);
  /// A rounded button with a translated label in `textColor`.
  bt::Button* Button(bt::Entity* parent, const std::string& name, bt::Vector2 anchor, bt::Vector2 position,
                     bt::Vector2 size, const std::string& key, bt::Color color, bt::Color textColor = bt::Color::White());
  /// A round icon button with a caption under it.
  bt::Button* IconButton(bt::Entity* parent, const std::string& name, bt::Vector2 anchor, bt::Vector2 position,
                         const std::string& icon, const std::string& captionKey);
  /// Makes `root` a window over a screen: full size, a scrim that takes the presses meant for
  /// what lies under it, and a card of `cardSize` with the translated title; returns the card.
  bt::Entity* Window(bt::Entity& root, const std::string& titleKey, bt::Vector2 cardSize);
  /// A rounded plate of colour.
  bt::UIImage* Plate(bt::Entity* parent, const std::string& name, bt::Vector2 anchor, bt::Vector2 position,
                     bt::Vector2 size, bt::Color color);

 private:
  bt::WidgetBuilder m_ui;
};
