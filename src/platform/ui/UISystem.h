// The UI service: keeps the canvases, routes pointer presses to widgets and lists what to draw.
//
// Pointer routing, in the input step right after the Input service: a finger that comes down
// goes to the top-most widget under it that takes presses (a graphic with RaycastTarget, not
// below a panel group that lets input through); the finger is then taken by the UI
// (Input::MarkTakenByUI), so world input never sees it. The press belongs to the nearest
// button or input field at or above that widget, and only if it is interactable; releasing
// over the same widget clicks it (the widget handles the click, then OnClick tells whoever
// listens). Moving the finger past DragThreshold inside a paging list turns the press into a
// swipe. Decorative HUD images should SetRaycastTarget(false): a
// press that lands on them would otherwise be the UI's and not steer the saucer.
//
//   auto& ui = engine.Service<bt::UISystem>();
//   for (const bt::UIDrawItem& item : ui.BuildDrawList()) { /* draw */ }
//   bt::UISystem::Tap(engine, {540, 300});    // tests and autoplay press like a finger
#pragma once

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "platform/core/Action.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UIDrawItem.h"

namespace bt {

class Behaviour;
class Canvas;
class Entity;
class Graphic;
class InputField;
class PagingList;
class RectTransform;
class Selectable;
class Text;

class UISystem : public EngineService {
 public:
  explicit UISystem(Engine& engine);
  int Order() const override { return -90; }  // right after the Input service
  void OnInput() override;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  /// Enabled canvases in draw order (ascending SortingOrder, then creation).
  std::vector<Canvas*> Canvases() const;

  /// Every visible widget of every canvas, in draw order (last on top).
  std::vector<UIDrawItem> BuildDrawList() const;

  /// The top-most graphic that takes a press at a screen point, or nullptr.
  Graphic* Raycast(Vector2 screen) const;
  /// The widget a press at `screen` would go to (interactable or not), or nullptr.
  Selectable* SelectableAt(Vector2 screen) const;

  /// A rectangle's corners on the screen (lower-left, upper-left, upper-right, lower-right),
  /// false if it is on no canvas or behind the camera [pixels].
  bool ScreenCorners(const RectTransform& rect, Vector2 out[4]) const;
  /// The screen box of a rectangle (empty when it is not on the screen) [pixels].
  Rect ScreenRect(const RectTransform& rect) const;

  /// Marks a rectangle as screen space that pointers and markers placed by code keep clear of
  /// (HUD panels, a banner). It counts while it is active and drawn (opacity above 0).
  void AddKeepClear(RectTransform& rect);
  /// The screen boxes of the marked rectangles that count now [pixels].
  std::vector<Rect> KeepClearRects() const;

  /// Draws every simple image of `sprite` nine-sliced: its corners, `border` of the sprite's side
  /// each, keep their shape at any size (a rounded plate's corners stay round), scaled to
  /// `border` of the image's shorter side; edges and middle stretch [border limit: 0..0.5].
  void SetSliced(const std::string& sprite, float border);
  /// The slice border of `sprite`, 0 when it is drawn whole.
  float SliceBorder(const std::string& sprite) const;

  /// Measures one line of text [canvas units]; the window installs its font's measure.
  using TextMeasure = std::function<Vector2(const std::string& text, int fontSize, const std::string& font)>;
  void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }
  Vector2 MeasureText(const std::string& text, int fontSize, const std::string& font) const;
  /// The size a label is drawn at: its FontSize, or its best fit for `area` [canvas units],
  /// measured as drawn at `pixelsPerUnit`.
  int ResolveFontSize(const Text& text, Vector2 area, float pixelsPerUnit = 1.0f) const;

  // Text typed into the window goes to the focused input field.
  InputField* FocusedField() const { return m_focused.Get(); }
  void SetFocusedField(InputField* field);
  void FeedText(const std::string& utf8);
  void FeedBackspace();
  void FeedSubmit();

  /// Every click a finger gives a widget, after the widget has handled it.
  Action<Selectable&> OnClick;

  /// Finger travel that turns a press into a drag [units: pixels].
  float DragThreshold() const { return m_dragThreshold; }
  void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

  /// Presses and releases a finger at a screen point through the routing (runs two frames).
  static void Tap(Engine& engine, Vector2 screen, int fingerId = 0);
  /// Taps the centre of a widget's rectangle.
  static void Tap(Engine& engine, const Behaviour& widget, int fingerId = 0);
  /// Drags a finger from `from` to `to` in `steps` moves, one frame each, then releases.
  static void Drag(Engine& engine, Vector2 from, Vector2 to, int steps = 5, int fingerId = 0);

 private:
  struct Press {
    int fingerId = 0;
    Vector2 start;
    bool onUI = false;
    Ref<Selectable> selectable;
    Ref<PagingList> list;
    bool dragging = false;
  };
  struct Visit;
  template <class Fn>
  void ForEachGraphic(Fn&& fn) const;
  template <class Fn>
  void Walk(const Canvas& canvas, Entity& entity, bool clipped, Rect clip, Fn& fn) const;
  void Begin(int fingerId, Vector2 position);
  void Move(Press& press, Vector2 position, Vector2 delta);
  void End(Press& press, Vector2 position);
  void SyncLayouts() const;

  std::vector<Ref<Canvas>> m_canvases;
  mutable std::vector<Ref<RectTransform>> m_keepClear;
  uint64_t m_nextSerial = 1;
  std::vector<Press> m_presses;
  Ref<InputField> m_focused;
  TextMeasure m_measure;
  std::vector<std::pair<std::string, float>> m_sliced;
  float m_dragThreshold = 10.0f;
};

}  // namespace bt
