/*
 * Collects fed events between frames and turns them into one steady picture of touches, keys and
 * stick per frame. The Feed methods write only to the pending members and tell the listener;
 * OnInput moves that state into the members the getters read, so nothing changes in the middle of
 * a frame. Muted events stop at the top of each feed method and reach neither the queue nor the
 * listener. Pointer events are replayed in the order they came, while for keys and the stick only
 * the latest state counts, plus a flag for each key pressed.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace bt {

void Input::FeedPointerDown(int fingerId, Vector2 position) {
  if (Dropped()) return;
  m_pending.push_back({PendingEvent::Down, fingerId, position});
  Notify(InputEvent::Kind::PointerDown, fingerId, position);
}

void Input::FeedPointerMove(int fingerId, Vector2 position) {
  if (Dropped()) return;
  m_pending.push_back({PendingEvent::Move, fingerId, position});
  Notify(InputEvent::Kind::PointerMove, fingerId, position);
}

void Input::FeedPointerUp(int fingerId, Vector2 position) {
  if (Dropped()) return;
  m_pending.push_back({PendingEvent::Up, fingerId, position});
  Notify(InputEvent::Kind::PointerUp, fingerId, position);
}

void Input::FeedKeyDown(Key key) {
  if (Dropped()) return;
  // Two flags, because a key can go down and up within one frame: FeedKeyUp clears only the held
  // one, so GetKeyDown still reports the tap while GetKey stays false.
  m_pendingKeys[static_cast<int>(key)] = true;
  m_pendingHeld[static_cast<int>(key)] = true;
  Notify(InputEvent::Kind::KeyDown, static_cast<int>(key), {});
}

void Input::FeedKeyUp(Key key) {
  if (Dropped()) return;
  m_pendingHeld[static_cast<int>(key)] = false;
  Notify(InputEvent::Kind::KeyUp, static_cast<int>(key), {});
}

void Input::FeedStick(Vector2 stick) {
  if (Dropped()) return;
  m_pendingStick = stick;
  Notify(InputEvent::Kind::Stick, 0, stick);
}

void Input::Feed(const InputEvent& event) {
  // The id indexes the key arrays, so a key event with an id outside the enum is dropped.
  const bool key = event.id >= 0 && event.id < static_cast<int>(Key::Count);
  // Lets the feed methods below pass Dropped() while live input is muted; it is reset after the
  // switch so that the mute holds again.
  m_replaying = true;
  switch (event.kind) {
    case InputEvent::Kind::PointerDown: FeedPointerDown(event.id, event.value); break;
    case InputEvent::Kind::PointerMove: FeedPointerMove(event.id, event.value); break;
    case InputEvent::Kind::PointerUp: FeedPointerUp(event.id, event.value); break;
    case InputEvent::Kind::KeyDown: if (key) FeedKeyDown(static_cast<Key>(event.id)); break;
    case InputEvent::Kind::KeyUp: if (key) FeedKeyUp(static_cast<Key>(event.id)); break;
    case InputEvent::Kind::Stick: FeedStick(event.value); break;
    case InputEvent::Kind::Count: break;
  }
  m_replaying = false;
}

Vector2 Input::SteeringAxis() const {
  // A stick rests a little off centre; below this it counts as let go.
  constexpr float kStickDeadZone = 0.2f;
  auto held = [&](Key k) { return GetKey(k) ? 1.0f : 0.0f; };
  Vector2 axis{held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down)};
  if (m_stick.Magnitude() > kStickDeadZone) axis += m_stick;
  const float length = axis.Magnitude();
  // Caps the length without changing the direction: Up and Right give (1, 1), length 1.41, which
  // becomes about (0.71, 0.71). Shorter axes stay as they are, so a half-tilted stick steers at
  // half strength.
  return length > 1.0f ? axis * (1.0f / length) : axis;
}

void Input::MarkTakenByUI(int fingerId) {
  if (!IsTakenByUI(fingerId)) m_takenByUI.push_back(fingerId);
}

bool Input::IsTakenByUI(int fingerId) const {
  return std::find(m_takenByUI.begin(), m_takenByUI.end(), fingerId) != m_takenByUI.end();
}

std::vector<Touch> Input::WorldTouches() const {
  std::vector<Touch> out;
  for (const Touch& t : m_touches)
    if (!IsTakenByUI(t.fingerId)) out.push_back(t);
  return out;
}

void Input::OnInput() {
  m_applied = m_fed;
  // Touches that ended last frame are gone; the rest are stationary until an event moves them.
  std::vector<int> ended;
  // The ids are noted before the touches are erased, since the UI marks are cleared by them. A
  // mark thus outlasts the frame of the release, and WorldTouches hides that one too.
  for (const Touch& t : m_touches)
    if (t.phase == TouchPhase::Ended) ended.push_back(t.fingerId);
  std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  std::erase_if(m_takenByUI, [&](int id) { return std::find(ended.begin(), ended.end(), id) != ended.end(); });
  for (Touch& t : m_touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::Zero();
  }
  // A finger pressed again after its release in the same frame (a quick double tap) begins its
  // new touch next frame: one touch cannot end and begin at once. Its later events wait with it.
  std::vector<PendingEvent> nextFrame;
  std::vector<int> deferred;
  for (const PendingEvent& ev : m_pending) {
    if (std::find(deferred.begin(), deferred.end(), ev.fingerId) != deferred.end()) {
      nextFrame.push_back(ev);
      continue;
    }
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == ev.fingerId; });
    switch (ev.kind) {
      case PendingEvent::Down:
        // A second Down for a finger that is still pressed falls through both branches and is
        // ignored.
        if (it == m_touches.end()) {
          m_touches.push_back(Touch{ev.fingerId, ev.position, {}, TouchPhase::Began});
        } else if (it->phase == TouchPhase::Ended) {
          deferred.push_back(ev.fingerId);
          nextFrame.push_back(ev);
        }
        break;
      case PendingEvent::Move:
        // Moves of a finger that is not down, such as a hovering mouse, have no touch and are
        // skipped.
        if (it != m_touches.end()) {
          it->deltaPosition += ev.position - it->position;
          it->position = ev.position;
          // A touch that began in this frame stays Began, so readers do not miss its start; the
          // movement still adds to its delta.
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case PendingEvent::Up:
        if (it != m_touches.end()) {
          it->deltaPosition += ev.position - it->position;
          it->position = ev.position;
          it->phase = TouchPhase::Ended;
        }
        break;
    }
  }
  // Only the deferred events remain, in their order and ahead of whatever is fed next.
  m_pending.swap(nextFrame);
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    m_keysDown[k] = m_pendingKeys[k];
    // The press lasts one frame and is cleared; the held state is copied and stays until
    // FeedKeyUp.
    m_pendingKeys[k] = false;
    m_keysHeld[k] = m_pendingHeld[k];
  }
  m_stick = m_pendingStick;
}

}  // namespace bt
