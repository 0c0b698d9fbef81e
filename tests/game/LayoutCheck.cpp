#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetBuilder.h"

namespace layoutcheck {

namespace {

/// Rounding of the layout and the font's measure [pixels].
constexpr float kSlack = 1.0f;

std::string PathOf(const bt::Entity& e) {
  std::string path = e.Name();
  const bt::Entity* up = e.Parent();
  for (int depth = 0; up && depth < 3; ++depth, up = up->Parent()) path = up->Name() + "/" + path;
  return path;
}

std::string Box(const bt::Rect& r) {
  std::ostringstream out;
  out << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x" << std::lround(r.height)
      << ")";
  return out.str();
}

bool Inside(const bt::Rect& inner, const bt::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Where a text of `size` is drawn in `box` by its alignment (rows: upper, middle, lower).
bt::Rect Extent(bt::Vector2 size, const bt::Rect& box, bt::TextAnchor alignment) {
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - size.x) * 0.5f : box.x + box.width - size.x;
  const float y = row == 0 ? box.y + box.height - size.y : row == 1 ? box.y + (box.height - size.y) * 0.5f : box.y;
  return {x, y, size.x, size.y};
}

bt::Vector2 Measure(const bt::UISystem& ui, const bt::UIDrawItem& item) {
  bt::Vector2 total{0.0f, 0.0f};
  std::istringstream lines(item.text);
  for (std::string line; std::getline(lines, line);) {
    bt::Vector2 m = ui.MeasureText(line, item.fontSize, item.font);
    total.x = std::max(total.x, m.x);
    total.y += m.y;
  }
  return total;
}

// A press reaches the widget somewhere inside it: at its centre or a quarter in from a corner.
bool Reachable(const bt::UISystem& ui, const bt::Selectable& selectable, const bt::Rect& box) {
  for (bt::Vector2 at : {bt::Vector2{0.5f, 0.5f}, bt::Vector2{0.25f, 0.25f}, bt::Vector2{0.25f, 0.75f},
                         bt::Vector2{0.75f, 0.25f}, bt::Vector2{0.75f, 0.75f}})
    if (ui.SelectableAt({box.x + box.width * at.x, box.y + box.height * at.y}) == &selectable) return true;
  return false;
}

// The panel a widget belongs to: its nearest ancestor with a panel group, else its canvas. Texts
// of different panels may stand over each other (a window over the menu).
const bt::Entity* PanelOf(const bt::Entity& e) {
  const bt::Entity* up = e.Parent();
  for (; up; up = up->Parent())
    if (up->GetBehaviour<bt::PanelGroup>() || !up->Parent()) return up;
  return nullptr;
}

// The pressable widget an entity belongs to: its own or its nearest ancestor's selectable.
const bt::Entity* ButtonOf(const bt::Entity& e) {
  for (const bt::Entity* up = &e; up; up = up->Parent())
    if (up->GetBehaviour<bt::Selectable>()) return up;
  return nullptr;
}

// A plate a button's label is drawn on: a visible image of the button (its own or one inside it).
struct Plate {
  const bt::Entity* button;
  bt::Rect box;
};

// The box a label on `plate` must keep to: the padding the button builder gives its labels.
bt::Rect Padded(const bt::Rect& plate) {
  const float side = std::min(plate.width, plate.height);
  const float ends = bt::WidgetBuilder::kLabelPadEnds * side, edges = bt::WidgetBuilder::kLabelPadEdges * side;
  return {plate.x + ends, plate.y + edges, plate.width - 2.0f * ends, plate.height - 2.0f * edges};
}

// The plate under a text: the last drawn of its button's plates that holds the text box's centre.
const Plate* PlateUnder(const std::vector<Plate>& plates, const bt::Entity& text, const bt::Rect& box) {
  const bt::Entity* button = ButtonOf(text);
  if (!button) return nullptr;
  const bt::Vector2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  for (auto it = plates.rbegin(); it != plates.rend(); ++it)
    if (it->button == button && centre.x > it->box.x && centre.x < it->box.x + it->box.width && centre.y > it->box.y &&
        centre.y < it->box.y + it->box.height)
      return &*it;
  return nullptr;
}

}  // namespace

std::vector<Fault> Check(const bt::UISystem& ui, bt::Vector2 screen, float safeInset, int* texts) {
  if (texts) *texts = 0;
  std::vector<Fault> faults;
  const bt::Rect safe{safeInset, safeInset, screen.x - 2.0f * safeInset, screen.y - 2.0f * safeInset};
  std::vector<std::pair<const bt::Selectable*, bt::Rect>> reachable;
  struct Drawn {
    const bt::Entity* entity;
    const bt::Entity* panel;
    std::string text;
    bt::Rect extent;
  };
  std::vector<Drawn> drawnTexts;
  std::vector<Plate> plates;
  for (const bt::UIDrawItem& item : ui.BuildDrawList()) {
    // Tags over the saucers stand in the world; only screen widgets are laid out.
    if (!item.graphic || (item.canvas && item.canvas->GetRenderMode() == bt::RenderMode::WorldSpace)) continue;
    const bt::Entity& entity = item.graphic->GetEntity();
    bt::Rect box = item.screenRect;
    // Only what shows: a widget scrolled out of its clip (another page) is not on the screen.
    if (item.clipped) {
      bt::Rect seen = bt::Rect::Intersect(box, item.clipRect);
      if (seen.width <= kSlack || seen.height <= kSlack) continue;
    }
    if (item.kind == bt::UIDrawItem::Kind::Image && item.color.a > 0.01f)
      if (const bt::Entity* button = ButtonOf(entity)) plates.push_back({button, box});
    if (item.kind == bt::UIDrawItem::Kind::Text && !item.text.empty()) {
      if (texts) ++*texts;
      bt::Rect extent = Extent(Measure(ui, item), box, item.alignment);
      if (!Inside(extent, box))
        faults.push_back({PathOf(entity), "text \"" + item.text + "\" " + Box(extent) + " runs out of its widget " + Box(box)});
      // A label touching its button's edge reads as cut off: it keeps the builder's padding.
      if (const Plate* plate = PlateUnder(plates, entity, box); plate && !Inside(extent, Padded(plate->box)))
        faults.push_back({PathOf(entity), "text \"" + item.text + "\" " + Box(extent) + " is not padded inside its button " +
                                              Box(plate->box) + ", keep to " + Box(Padded(plate->box))});
      if (!Inside(extent, safe))
        faults.push_back({PathOf(entity), "text \"" + item.text + "\" " + Box(extent) + " leaves the safe area " + Box(safe)});
      // Two texts of one panel must not run into each other; an invisible one is not drawn.
      if (item.color.a > 0.01f) {
        const bt::Entity* panel = PanelOf(entity);
        for (const Drawn& other : drawnTexts) {
          // A drop shadow is the same words drawn a few pixels off.
          if (other.panel != panel || other.text == item.text) continue;
          bt::Rect both = bt::Rect::Intersect(extent, other.extent);
          if (both.width > kSlack && both.height > kSlack)
            faults.push_back({PathOf(entity), "text \"" + item.text + "\" " + Box(extent) + " runs into the text of " +
                                                  PathOf(*other.entity) + " " + Box(other.extent)});
        }
        drawnTexts.push_back({&entity, panel, item.text, extent});
      }
    }
    const auto* selectable = entity.GetBehaviour<bt::Selectable>();
    if (!selectable || !selectable->IsInteractable() || !Reachable(ui, *selectable, box)) continue;
    if (std::any_of(reachable.begin(), reachable.end(), [&](const auto& r) { return r.first == selectable; })) continue;
    for (const auto& [other, rect] : reachable) {
      bt::Rect both = bt::Rect::Intersect(box, rect);
      if (both.width > kSlack && both.height > kSlack)
        faults.push_back({PathOf(entity), "overlaps " + PathOf(other->GetEntity()) + " " + Box(both)});
    }
    reachable.emplace_back(selectable, box);
  }
  return faults;
}

std::string Report(const std::vector<Fault>& faults, const std::string& where) {
  std::string out;
  for (const Fault& f : faults) out += where + ": " + f.widget + ": " + f.what + "\n";
  return out;
}

}  // namespace layoutcheck
