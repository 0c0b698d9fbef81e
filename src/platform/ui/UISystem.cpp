/*
 * Turns the widgets under each canvas into a back-to-front list of draw items and sends touches to
 * the widgets under them. Both jobs share one traversal, ForEachGraphic, which visits canvases in
 * sorting order and parents before children, so what is drawn last is also what a press finds
 * first. OnInput takes each finger through Begin, Move and End, with its state kept in m_presses
 * between calls; a press can end as a click or turn into a list drag. The class also tracks the
 * focused input field, and its static drivers play taps and drags through engine frames.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PagingList.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIModelView.h"

namespace bt {

struct UISystem::Visit {
  const Canvas* canvas;
  Graphic* graphic;
  bool clipped;
  Rect clip;
};

namespace {

// The top-most enabled canvas at or above `entity`: it decides how the entity reaches the screen.
const Canvas* RootCanvasOf(const Entity& entity) {
  const Canvas* found = nullptr;
  for (const Entity* e = &entity; e; e = e->Parent())
    if (const Canvas* c = e->GetBehaviour<Canvas>(); c && c->Enabled()) found = c;
  return found;
}

// The search starts at the entity itself and passes over disabled behaviours, so a press on a
// label inside a button finds the button.
template <class T>
T* NearestEnabledUp(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->Parent())
    for (T* t : e->GetBehaviours<T>())
      if (t->Enabled()) return t;
  return nullptr;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Inside a convex quad given in order (either winding). A quad of no area (a widget of zero
// width or height, or scaled to 0) contains no point: it would otherwise hold every point of
// its line, or of the whole screen.
bool InsideQuad(const Vector2 q[4], Vector2 p) {
  float twiceArea = 0.0f;
  for (int i = 0; i < 4; ++i) twiceArea += Cross(q[i], q[(i + 1) % 4]);
  if (!(std::fabs(twiceArea) > 0.0f)) return false;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    // The sign tells on which side of the edge the point lies. For corners (0,0), (0,10), (10,10),
    // (10,0), the point (5,5) gives -50 on each edge and is inside, while (15,5) gives -150 on the
    // first and 50 on the third. A point on an edge gives 0 there and counts as inside.
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPositive = anyPositive || c > 0.0f;
    anyNegative = anyNegative || c < 0.0f;
  }
  return !(anyPositive && anyNegative);
}

Rect BoundsOf(const Vector2 q[4]) {
  Vector2 lo = q[0], hi = q[0];
  for (int i = 1; i < 4; ++i) {
    lo = {std::fmin(lo.x, q[i].x), std::fmin(lo.y, q[i].y)};
    hi = {std::fmax(hi.x, q[i].x), std::fmax(hi.y, q[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

constexpr float kFrame = 1.0f / 60.0f;

// Glyphs of text in the world are made no larger than this: a name tag reads at far less, and a
// tag swelling near the camera is drawn scaled up instead of making ever larger glyphs [pixels].
constexpr int kWorldTextRasterLimit = 64;

// Whether text in a world-space canvas shows on a screen of `screen` pixels: its box, grown by
// half its size on every side for text that overflows it and its outline, meets the screen.
bool WorldTextOnScreen(const Rect& box, Vector2 screen) {
  // A box at x = -30, 20 wide, grows by 10 and ends exactly at 0, which counts as off the screen;
  // at x = -29 it shows.
  const float mx = 0.5f * box.width, my = 0.5f * box.height;
  return box.x - mx < screen.x && box.y - my < screen.y && box.x + box.width + mx > 0.0f &&
         box.y + box.height + my > 0.0f;
}

}  // namespace

UISystem::UISystem(Engine& engine) : EngineService(engine) { engine.Service<Input>(); }

void UISystem::AddCanvas(Canvas* canvas) {
  // A canvas that already has a serial keeps it when added again, so its place among canvases of
  // equal sorting order does not change.
  if (canvas->Serial() == 0) canvas->SetSerial(m_nextSerial++);
  for (auto& c : m_canvases)
    if (c.Get() == canvas) return;
  m_canvases.emplace_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
  std::erase_if(m_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UISystem::Canvases() const {
  std::vector<Canvas*> out;
  for (auto& c : m_canvases)
    if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) out.push_back(canvas);
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->Serial() < b->Serial();
  });
  return out;
}

// ---- geometry ------------------------------------------------------------------------------

bool UISystem::ScreenCorners(const RectTransform& rect, Vector2 out[4]) const {
  const Canvas* canvas = RootCanvasOf(rect.GetEntity());
  if (!canvas) return false;
  Vector3 world[4];
  rect.GetWorldCorners(world);
  if (canvas->IsScreenSpace()) {
    for (int i = 0; i < 4; ++i) out[i] = {world[i].x, world[i].y};
    return true;
  }
  const Camera* camera = canvas->EffectiveCamera();
  if (!camera) return false;
  // Nearer than the near plane the projection swells without bound (a tag under the camera
  // would cover the screen many times over); the world is cut there, and so is the UI.
  const float nearest = std::max(camera->NearClip(), 1e-4f);
  for (int i = 0; i < 4; ++i) {
    Vector3 s = camera->WorldToScreenPoint(world[i]);
    // One corner too near rejects the whole widget. The corners before it are already written by
    // then, so callers may read `out` only when the result is true.
    if (s.z < nearest) return false;
    out[i] = {s.x, s.y};
  }
  return true;
}

Rect UISystem::ScreenRect(const RectTransform& rect) const {
  Vector2 q[4];
  return ScreenCorners(rect, q) ? BoundsOf(q) : Rect{};
}

void UISystem::AddKeepClear(RectTransform& rect) { m_keepClear.emplace_back(&rect); }

void UISystem::SetSliced(const std::string& sprite, float border) {
  // Opposite borders of 0.5 meet in the middle of the sprite and more would overlap, so 0.7 is
  // stored as 0.5. A second call for the same sprite replaces its border.
  border = std::clamp(border, 0.0f, 0.5f);
  for (auto& entry : m_sliced)
    if (entry.first == sprite) {
      entry.second = border;
      return;
    }
  m_sliced.emplace_back(sprite, border);
}

float UISystem::SliceBorder(const std::string& sprite) const {
  for (const auto& entry : m_sliced)
    if (entry.first == sprite) return entry.second;
  return 0.0f;
}

std::vector<Rect> UISystem::KeepClearRects() const {
  // Dead references must go first, as the loop below dereferences each one that remains.
  std::erase_if(m_keepClear, [](const Ref<RectTransform>& r) { return !r; });
  std::vector<Rect> out;
  for (const Ref<RectTransform>& ref : m_keepClear) {
    const RectTransform& rect = *ref.Get();
    if (!rect.GetEntity().ActiveInHierarchy() || PanelGroup::EffectiveAlpha(rect.GetEntity()) <= 0.0f) continue;
    if (Rect box = ScreenRect(rect); box.width > 0.0f && box.height > 0.0f) out.push_back(box);
  }
  return out;
}

// ---- traversal -----------------------------------------------------------------------------

template <class Fn>
void UISystem::Walk(const Canvas& canvas, Entity& entity, bool clipped, Rect clip, Fn& fn) const {
  if (!entity.ActiveInHierarchy()) return;
  // The clip is passed by value, so a mask narrows its own entity's graphics and those below it,
  // but not its siblings. ScreenRect is axis-aligned: a rotated mask clips to the box around it.
  if (const RectMask* mask = entity.GetBehaviour<RectMask>(); mask && mask->Enabled())
    if (const RectTransform* rt = entity.GetBehaviour<RectTransform>()) {
      Rect r = ScreenRect(*rt);
      clip = clipped ? Rect::Intersect(clip, r) : r;
      clipped = true;
    }
  for (Graphic* g : entity.GetBehaviours<Graphic>())
    if (g->Enabled()) fn(Visit{&canvas, g, clipped, clip});
  for (Entity* child : entity.Children()) {
    const Canvas* nested = child->GetBehaviour<Canvas>();
    if (nested && nested->Enabled()) continue;  // drawn as a canvas of its own
    Walk(canvas, *child, clipped, clip, fn);
  }
}

template <class Fn>
void UISystem::ForEachGraphic(Fn&& fn) const {
  // Each canvas starts unclipped, so a mask above a nested canvas does not reach into it.
  for (Canvas* canvas : Canvases()) Walk(*canvas, canvas->GetEntity(), false, Rect{}, fn);
}

void UISystem::SyncLayouts() const {
  for (Canvas* canvas : Canvases())
    for (RectTransform* rt : canvas->GetEntity().GetBehavioursInChildren<RectTransform>()) rt->SyncLayout();
}

// ---- drawing -------------------------------------------------------------------------------

Vector2 UISystem::MeasureText(const std::string& text, int fontSize, const std::string& font) const {
  if (m_measure) return m_measure(text, fontSize, font);
  // Without a font: an average glyph is about half as wide as the size, lines 1.15 sizes apart.
  size_t glyphs = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. Ten glyphs at size
  // 20 measure 100 by 23. The height is that of a single line, so ResolveFontSize splits the text
  // at newlines and adds the heights up.
  for (char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
  return {0.5f * static_cast<float>(fontSize) * static_cast<float>(glyphs), 1.15f * static_cast<float>(fontSize)};
}

int UISystem::ResolveFontSize(const Text& text, Vector2 area, float pixelsPerUnit) const {
  if (!text.BestFit()) return text.FontSize();
  std::vector<std::string> lines(1);
  for (char c : text.PlainText()) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  // Measured at the size it is drawn in pixels: glyphs do not scale exactly with the size.
  const Vector2 room = area * pixelsPerUnit;
  // The first size that fits, from the largest down, wins; MinSize is returned unmeasured, so text
  // may still overflow there. With the fontless estimate, ten glyphs, a 100 by 30 area and one
  // pixel per unit, 21 needs a width of 105 and fails, while 20 needs 100 by 23 and is chosen.
  for (int size = text.MaxSize(); size > text.MinSize(); --size) {
    float width = 0.0f, height = 0.0f;
    const int drawn = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
    for (const std::string& line : lines) {
      Vector2 m = MeasureText(line, drawn, text.Font());
      width = std::fmax(width, m.x);
      height += m.y;
    }
    if (width <= room.x && height <= room.y) return size;
  }
  return text.MinSize();
}

std::vector<UIDrawItem> UISystem::BuildDrawList() const {
  SyncLayouts();
  // State tints apply to the graphic a button or field names as its target.
  std::vector<std::pair<const Graphic*, Color>> tints;
  for (Canvas* canvas : Canvases())
    for (Selectable* s : canvas->GetEntity().GetBehavioursInChildren<Selectable>())
      if (const Graphic* g = s->TargetGraphic()) tints.emplace_back(g, s->Tint());

  std::vector<UIDrawItem> items;
  ForEachGraphic([&](const Visit& v) {
    const Graphic& g = *v.graphic;
    UIDrawItem item;
    if (!ScreenCorners(g.GetRectTransform(), item.corners)) return;
    item.canvas = v.canvas;
    item.graphic = &g;
    item.screenRect = BoundsOf(item.corners);
    Vector2 side = item.corners[3] - item.corners[0];
    item.rotation = Mathf::Atan2(side.y, side.x) * kRad2Deg;
    item.clipped = v.clipped;
    item.clipRect = v.clip;
    item.opacity = PanelGroup::EffectiveAlpha(g.GetEntity());
    item.color = g.GetColor();
    for (auto& [target, tint] : tints)
      if (target == &g) item.color = Multiply(item.color, tint);
    item.color.a *= item.opacity;
    // Leaving here, before the text branch, spares an invisible label the measuring.
    if (item.color.a <= 0.0f) return;
    if (v.clipped && (v.clip.width <= 0.0f || v.clip.height <= 0.0f)) return;

    if (const auto* image = dynamic_cast<const UIImage*>(&g)) {
      item.kind = UIDrawItem::Kind::Image;
      item.sprite = image->Sprite();
      item.imageType = image->Type();
      item.fillMethod = image->GetFillMethod();
      item.fillOrigin = image->FillOrigin();
      item.fillAmount = image->FillAmount();
      item.fillClockwise = image->FillClockwise();
      item.preserveAspect = image->PreserveAspect();
      // Only a Simple image that stretches freely takes the border registered for its sprite; a
      // filled one, or one that keeps its aspect, is left as set.
      if (item.imageType == ImageType::Simple && !item.preserveAspect) {
        item.sliceBorder = SliceBorder(item.sprite);
        if (item.sliceBorder > 0.0f) item.imageType = ImageType::Sliced;
      }
      if (item.imageType == ImageType::Filled && item.fillAmount <= 0.0f) return;
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
      item.kind = UIDrawItem::Kind::Text;
      item.text = text->PlainText();
      if (item.text.empty()) return;
      // Text off the screen costs neither a layout nor glyphs; in the world it is often off (the
      // tags of saucers out of view), and nearer the camera than the view it grows large.
      if (!v.canvas->IsScreenSpace()) {
        if (!WorldTextOnScreen(item.screenRect, v.canvas->ScreenSize())) return;
        item.rasterLimit = kWorldTextRasterLimit;
      }
      Rect local = g.GetRectTransform().GetRect();
      float height = (item.corners[1] - item.corners[0]).Magnitude();
      // Taken from the drawn left edge, so canvas scale and camera distance are both in it: a
      // rectangle 40 units high drawn 80 pixels high gives 2, and size 14 becomes 28 pixels. A
      // rectangle of no height falls back to 1.
      float pixelsPerUnit = local.height > 0.0f ? height / local.height : 1.0f;
      int size = ResolveFontSize(*text, local.Size(), pixelsPerUnit);
      item.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelsPerUnit)));
      item.runs = text->Runs();
      // Best fit scales inline sizes along with the label. With FontSize 20, a resolved size of 30
      // and 2 pixels per unit, a run of size 10 becomes 10 x 1.5 x 2 = 30 pixels. A run size of 0
      // is left alone, since it means the label's size.
      float fit = text->FontSize() > 0 ? static_cast<float>(size) / static_cast<float>(text->FontSize()) : 1.0f;
      for (TextRun& run : item.runs) {
        if (run.size > 0) run.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * fit * pixelsPerUnit)));
        // A run's own colour stands in for the item's, whose alpha already holds the opacity, so
        // the panel groups' fade has to be applied here as well.
        if (run.hasColor) run.color.a *= item.opacity;
      }
      item.alignment = text->Alignment();
      item.font = text->Font();
      item.outlineWidth = text->OutlineWidth() * pixelsPerUnit;
      item.outlineColor = text->OutlineColor();
      item.outlineColor.a *= item.color.a;
    } else if (const auto* view = dynamic_cast<const UIModelView*>(&g)) {
      item.kind = UIDrawItem::Kind::Model;
      item.model = view->Model();
      if (!item.model || !item.model->ActiveInHierarchy()) return;
      item.modelPitch = view->Pitch();
      item.modelFill = view->Fill();
    } else {
      return;
    }
    items.push_back(std::move(item));
  });
  return items;
}

// ---- pointer routing -----------------------------------------------------------------------

Graphic* UISystem::Raycast(Vector2 screen) const {
  Graphic* top = nullptr;
  ForEachGraphic([&](const Visit& v) {
    Graphic& g = *v.graphic;
    // Colour plays no part in this test, so a fully transparent graphic can still take the press.
    // One that is no raycast target lets it through to whatever lies beneath.
    if (!v.canvas->TakesPresses() || !g.RaycastTarget() || !PanelGroup::EffectiveBlocksInput(g.GetEntity())) return;
    if (v.clipped && !v.clip.Contains(screen)) return;
    Vector2 q[4];
    if (ScreenCorners(g.GetRectTransform(), q) && InsideQuad(q, screen)) top = &g;  // later is on top
  });
  return top;
}

Selectable* UISystem::SelectableAt(Vector2 screen) const {
  Graphic* hit = Raycast(screen);
  // The top graphic alone decides: if neither its entity nor an ancestor has an enabled Selectable
  // the result is null, even with a button lying beneath it.
  return hit ? NearestEnabledUp<Selectable>(hit->GetEntity()) : nullptr;
}

void UISystem::OnInput() {
  // No layout pass here: every hit test brings the rectangles it reads up to date itself.
  const Input& input = GetEngine().Service<Input>();
  for (const Touch& touch : input.Touches()) {
    auto it = std::find_if(m_presses.begin(), m_presses.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    // A finger can be first seen in mid-gesture. It then begins where it was before its latest
    // movement: at (110,50) with a delta of (10,0) it starts at (100,50), and the same pass goes
    // on to Move and End below.
    if (touch.phase == TouchPhase::Began || it == m_presses.end()) {
      if (it != m_presses.end()) m_presses.erase(it);  // a finger id reused without a seen release
      Begin(touch.fingerId, touch.position - (touch.phase == TouchPhase::Began ? Vector2{} : touch.deltaPosition));
      // Begin appends its press and may reallocate the vector, so the iterator is taken afresh.
      it = m_presses.end() - 1;
      if (touch.phase == TouchPhase::Began) continue;
    }
    // A release that also moved goes through Move first, so the last bit of travel can still turn
    // the press into a drag instead of a click.
    if (touch.phase == TouchPhase::Moved || (touch.phase == TouchPhase::Ended && touch.deltaPosition != Vector2{}))
      Move(*it, touch.position, touch.deltaPosition);
    if (touch.phase == TouchPhase::Ended) {
      End(*it, touch.position);
      m_presses.erase(it);
    }
  }
  // Presses whose finger vanished without a release (a backend reset) are dropped.
  std::erase_if(m_presses, [&](const Press& p) {
    return std::none_of(input.Touches().begin(), input.Touches().end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
  });
}

void UISystem::Begin(int fingerId, Vector2 position) {
  Press press;
  press.fingerId = fingerId;
  press.start = position;
  Graphic* hit = Raycast(position);
  // Read before OnPointerDown, so a focus change made by that handler does not alter which field
  // is checked at the end.
  InputField* focused = m_focused.Get();
  if (hit) {
    press.onUI = true;
    GetEngine().Service<Input>().MarkTakenByUI(fingerId);
    press.list = NearestEnabledUp<PagingList>(hit->GetEntity());
    Selectable* target = NearestEnabledUp<Selectable>(hit->GetEntity());
    // A Selectable that is not interactable still stops the search: the press is not offered to
    // another one further up.
    if (target && target->IsInteractable()) {
      press.selectable = target;
      target->OnPointerDown(position);
    }
  }
  // A press anywhere but on the field itself ends its edit, empty screen included.
  if (focused && focused != press.selectable.Get()) focused->EndEdit();
  m_presses.push_back(press);
}

void UISystem::Move(Press& press, Vector2 position, Vector2 delta) {
  PagingList* list = press.list.Get();
  if (!press.onUI || !list) return;
  if (press.dragging) {
    list->OnDrag(delta);
    return;
  }
  // Travel up to and including the threshold still counts as a tap. With a threshold of 10 and two
  // moves of 6 in one direction, the first does nothing and the second, at 12, starts the drag.
  if ((position - press.start).Magnitude() <= m_dragThreshold) return;
  press.dragging = true;
  if (Selectable* s = press.selectable.Get()) s->OnPointerUp(position);  // a swipe is not a click
  press.selectable.Reset();
  list->OnBeginDrag();
  // The first step carries the whole travel since the press, so the list catches up with the
  // finger; later steps carry only the touch's delta.
  list->OnDrag(position - press.start);
}

void UISystem::End(Press& press, Vector2 position) {
  if (press.dragging) {
    if (PagingList* list = press.list.Get()) list->OnEndDrag();
    return;
  }
  Selectable* s = press.selectable.Get();
  if (!s) return;
  s->OnPointerUp(position);
  // The release above is sent whether or not a click follows. A click needs the finger lifted over
  // the same Selectable, which must be interactable now and not just when the press began.
  if (SelectableAt(position) != s || !s->IsInteractable()) return;
  s->OnPointerClick(position);
  OnClick.Raise(*s);
}

// ---- text input ----------------------------------------------------------------------------

void UISystem::SetFocusedField(InputField* field) {
  InputField* previous = m_focused.Get();
  // The focus changes hands before the old field ends its edit, so code run by EndEdit already
  // finds the new one here. Null clears the focus.
  m_focused = field;
  if (previous && previous != field && previous->IsFocused()) previous->EndEdit();
}

void UISystem::FeedText(const std::string& utf8) {
  if (InputField* f = m_focused.Get()) f->TypeText(utf8);
}

void UISystem::FeedBackspace() {
  if (InputField* f = m_focused.Get()) f->Backspace();
}

void UISystem::FeedSubmit() {
  if (InputField* f = m_focused.Get()) f->EndEdit();
}

// ---- drivers -------------------------------------------------------------------------------

void UISystem::Tap(Engine& engine, Vector2 screen, int fingerId) {
  engine.Service<UISystem>();
  Input& input = engine.Service<Input>();
  input.FeedPointerDown(fingerId, screen);
  // A frame between down and up lets the press be handled before the release arrives.
  engine.Frame(kFrame);
  input.FeedPointerUp(fingerId, screen);
  engine.Frame(kFrame);
}

void UISystem::Tap(Engine& engine, const Behaviour& widget, int fingerId) {
  const auto* rt = widget.GetEntity().GetBehaviour<RectTransform>();
  Rect r = rt ? engine.Service<UISystem>().ScreenRect(*rt) : Rect{};
  Tap(engine, r.Center(), fingerId);
}

void UISystem::Drag(Engine& engine, Vector2 from, Vector2 to, int steps, int fingerId) {
  engine.Service<UISystem>();
  Input& input = engine.Service<Input>();
  input.FeedPointerDown(fingerId, from);
  engine.Frame(kFrame);
  for (int i = 1; i <= steps; ++i) {
    // With 4 steps from (0,0) to (100,0) the moves land at x = 25, 50, 75 and 100, one frame each.
    // With 0 steps the loop is skipped and the release at the end point follows the press
    // directly.
    input.FeedPointerMove(fingerId, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    engine.Frame(kFrame);
  }
  input.FeedPointerUp(fingerId, to);
  engine.Frame(kFrame);
}

}  // namespace bt
