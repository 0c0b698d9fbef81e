// Touch and key input as the game sees it. A backend (the SDL window, or a test) feeds pointer
// and key events; the mouse drives the first finger. The steering keys (W A S D, the arrows)
// and a game controller's left stick add up to one steering axis. The UI marks the fingers it takes, so that
// world input (the saucer's steering) reads only what the UI did not take.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace bt {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, F11, P, Up, Down, Left, Right, Count };

/// One fed event, as a recorder sees it and a replay feeds it back.
struct InputEvent {
  enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Stick, Count };
  Kind kind = Kind::PointerDown;
  int id = 0;      // the finger, or the Key
  Vector2 value;   // the pointer's position [pixels], or the stick
};

class Input : public EngineService {
 public:
  explicit Input(Engine& engine) : EngineService(engine) {}
  int Order() const override { return -100; }  // before every other service's input step

  // Feeding (backends and tests); applied at the start of the next frame.
  void FeedPointerDown(int fingerId, Vector2 position);
  void FeedPointerMove(int fingerId, Vector2 position);
  void FeedPointerUp(int fingerId, Vector2 position);
  /// A key went down: pressed for the next frame and held until its FeedKeyUp.
  void FeedKeyDown(Key key);
  void FeedKeyUp(Key key);
  /// A game controller's left stick, each axis in [-1, 1], +y away from the player.
  void FeedStick(Vector2 stick);
  /// Any of the above; it passes even while live feeds are muted (a replay feeds this way).
  void Feed(const InputEvent& event);
  /// While muted, the other Feed calls (the window's live input) are dropped.
  void MuteLiveFeeds(bool muted) { m_muted = muted; }
  /// Called with every event fed from now on (one listener; empty to stop).
  void SetFeedListener(std::function<void(const InputEvent&)> listener) { m_listener = std::move(listener); }
  /// Events fed so far that an input step has applied (a recorder's frame boundary).
  uint64_t AppliedFeeds() const { return m_applied; }
  void SetScreenSize(int width, int height) { m_screenWidth = width; m_screenHeight = height; }

  // Reading, during the frame.
  int TouchCount() const { return static_cast<int>(m_touches.size()); }
  const Touch& GetTouch(int index) const { return m_touches[static_cast<size_t>(index)]; }
  const std::vector<Touch>& Touches() const { return m_touches; }
  bool GetKeyDown(Key key) const { return m_keysDown[static_cast<int>(key)]; }
  /// Whether the key is held this frame.
  bool GetKey(Key key) const { return m_keysHeld[static_cast<int>(key)]; }
  /// The steering keys and the stick as one axis, length at most 1; zero inside the dead zone.
  Vector2 SteeringAxis() const;
  int ScreenWidth() const { return m_screenWidth; }
  int ScreenHeight() const { return m_screenHeight; }

  /// The UI took this finger for the rest of its press.
  void MarkTakenByUI(int fingerId);
  bool IsTakenByUI(int fingerId) const;
  /// Touches the UI did not take: what world input may use.
  std::vector<Touch> WorldTouches() const;

  void OnInput() override;

 private:
  struct PendingEvent {
    enum Kind { Down, Move, Up } kind;
    int fingerId;
    Vector2 position;
  };
  void Notify(InputEvent::Kind kind, int id, Vector2 value) {
    ++m_fed;
    if (m_listener) m_listener(InputEvent{kind, id, value});
  }

  bool Dropped() const { return m_muted && !m_replaying; }

  std::function<void(const InputEvent&)> m_listener;
  bool m_muted = false;
  uint64_t m_fed = 0;
  uint64_t m_applied = 0;
  bool m_replaying = false;  // inside Feed
  std::vector<PendingEvent> m_pending;
  std::vector<Touch> m_touches;
  std::vector<int> m_takenByUI;
  bool m_keysDown[static_cast<int>(Key::Count)] = {};
  bool m_pendingKeys[static_cast<int>(Key::Count)] = {};
  bool m_keysHeld[static_cast<int>(Key::Count)] = {};
  bool m_pendingHeld[static_cast<int>(Key::Count)] = {};
  Vector2 m_stick;
  Vector2 m_pendingStick;
  int m_screenWidth = 1280;
  int m_screenHeight = 720;
};

}  // namespace bt
