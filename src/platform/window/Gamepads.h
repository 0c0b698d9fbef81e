// Game controllers for steering: every controller SDL's game-controller database knows, opened
// when plugged in and closed when pulled out. The left stick of the one pushed furthest feeds the
// Input service's stick (the saucer reads it with the keys as one steering axis); start is the
// pause key, as P on the keyboard. The window owns it and hands it the controller events.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace bt {

class Input;

class Gamepads {
 public:
  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads() { Stop(); }

  /// Starts SDL's game-controller subsystem; controllers already plugged in arrive as added
  /// events. False (with a log line) when it cannot start: the game plays without them.
  bool Start();
  void Stop();
  /// Takes a controller event (added, removed, button); false for any other event.
  bool Handle(const SDL_Event& ev, Input& input);
  /// After the frame's events: feeds the stick to `input` when it moved.
  void FeedStick(Input& input);
  int Count() const { return static_cast<int>(m_controllers.size()); }

 private:
  struct Controller {
    int32_t instanceId;
    _SDL_GameController* handle;
  };
  void Open(int deviceIndex);
  void Close(int32_t instanceId, Input& input);

  std::vector<Controller> m_controllers;
  Vector2 m_fed;
  bool m_started = false;
};

}  // namespace bt
