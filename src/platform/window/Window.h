// The desktop window: an SDL2 window with an OpenGL 3.3 core context. Feeds the Input service
// (mouse and touch as the first finger, keys, the screen size) and reports focus, resize and
// close to the engine, and typed text to the focused input field. Only window runs create it;
// headless runs never touch SDL video.
//   auto& window = engine.Service<bt::Window>();
//   if (!window.Open({"Beamtown", 1280, 720}, &error)) { ... }
// F11 toggles fullscreen; closing the window asks the engine to quit. Game controllers plugged
// in while it is open steer through the Input service's stick (Gamepads).
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/window/Gamepads.h"
#include "platform/window/WindowPlacement.h"

struct SDL_Window;

namespace bt {

struct WindowSettings {
  std::string title = "Beamtown";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  /// Top-left corner on the desktop [units: screen points]; without one, or when it is on no
  /// display, the window is centred.
  bool hasPosition = false;
  int x = 0;
  int y = 0;
  /// Threads Mesa's software renderer draws with when it is the OpenGL driver; 0 leaves its
  /// default of one per core, with which a frame on a busy machine waits for the last of many
  /// threads to be woken. LP_NUM_THREADS in the environment wins.
  int softwareRenderThreads = 4;
};

class Window : public EngineService {
 public:
  explicit Window(Engine& engine) : EngineService(engine) {}
  ~Window() override;
  int Order() const override { return -200; }  // events reach Input before it applies them

  /// Whether a display can be opened at all; fills `why` when not.
  static bool DisplayAvailable(std::string* why);
  bool Open(const WindowSettings& settings, std::string* error);
  void Close();
  bool IsOpen() const { return m_window != nullptr; }

  /// Resizes the window [units: screen points]; the screen size follows once it took effect.
  void SetSize(int width, int height);
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return m_fullscreen; }
  void SetVsync(bool vsync);
  bool HasFocus() const { return m_focused; }
  /// Drawable size [units: pixels].
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  /// Size and place of the window when not fullscreen, and whether it is fullscreen: what the
  /// next start restores.
  WindowPlacement Placement() const;
  const Gamepads& GetGamepads() const { return m_gamepads; }
  /// Shows the frame drawn since the last call.
  void Present();

  void OnInput() override;

 private:
  void UpdateSize();
  void SetFocus(bool focused);
  /// While an input field has the keyboard, keys edit it (Backspace, Return ends the edit)
  /// instead of steering or pausing; typed text arrives as text input. True when the key was
  /// the field's.
  bool TypingKey(int key);
  void RememberWindowed();

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  int m_width = 0;
  int m_height = 0;
  bool m_fullscreen = false;
  bool m_focused = true;
  bool m_mouseDown = false;
  bool m_videoStarted = false;
  // The windowed size and place, kept while fullscreen covers them.
  WindowPlacement m_windowed;
  Gamepads m_gamepads;
};

}  // namespace bt
