#include "platform/window/Window.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace bt {

namespace {

// W A S D by their place on the keyboard, so other layouts steer with the same four keys.
std::optional<Key> SteeringKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W: case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return std::nullopt;
  }
}

// A corner on no display (a monitor since unplugged) would open the window out of sight: the
// middle of its top edge must be on one.
bool OnSomeDisplay(int x, int y, int width) {
  const SDL_Point top{x + width / 2, y + 1};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&top, &bounds)) return true;
  }
  return false;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::DisplayAvailable(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  bool ok = SDL_GetNumVideoDisplays() > 0;
  if (!ok && why) *why = "no video display found";
  // Without a display SDL falls back to drivers that draw nowhere; only a user who asks for
  // one by name (SDL_VIDEODRIVER=offscreen) gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (ok && (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    ok = false;
    if (why) *why = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

bool Window::Open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    Close();
    return false;
  };
  if (m_window) return true;
  // A touch screen drives the mouse, so the first finger and the mouse are one pointer.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  // Read by the driver when it starts, which is when the window is made.
  if (settings.softwareRenderThreads > 0)
    SDL_setenv("LP_NUM_THREADS", std::to_string(settings.softwareRenderThreads).c_str(), 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
  m_videoStarted = true;
#ifdef __EMSCRIPTEN__
  // A browser offers WebGL 2, which is OpenGL ES 3.0.
  constexpr int kMinorVersion = 0, kProfile = SDL_GL_CONTEXT_PROFILE_ES;
  constexpr const char* kContextName = "a WebGL 2 (OpenGL ES 3.0) context";
#else
  constexpr int kMinorVersion = 3, kProfile = SDL_GL_CONTEXT_PROFILE_CORE;
  constexpr const char* kContextName = "an OpenGL 3.3 core context";
#endif
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (settings.hasPosition && OnSomeDisplay(settings.x, settings.y, settings.width)) x = settings.x, y = settings.y;
  else if (settings.hasPosition) Log::Info("window: the last place ({}, {}) is on no display; centred", settings.x, settings.y);
  m_window = SDL_CreateWindow(settings.title.c_str(), x, y, settings.width, settings.height, flags);
  if (!m_window) return fail("cannot create the window");
  m_gamepads.Start();
  m_context = SDL_GL_CreateContext(m_window);
  if (!m_context) return fail(std::string("cannot create ") + kContextName);
  SDL_GL_MakeCurrent(m_window, m_context);
  SetVsync(settings.vsync);
  if (settings.fullscreen) SetFullscreen(true);
  UpdateSize();
  return true;
}

void Window::Close() {
  m_gamepads.Stop();
  if (m_context) SDL_GL_DeleteContext(m_context);
  if (m_window) SDL_DestroyWindow(m_window);
  m_context = nullptr;
  m_window = nullptr;
  if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_videoStarted = false;
}

void Window::SetSize(int width, int height) {
  if (!m_window || width <= 0 || height <= 0) return;
  SDL_SetWindowSize(m_window, width, height);
  UpdateSize();
}

void Window::SetFullscreen(bool fullscreen) {
  if (!m_window) return;
  if (fullscreen && !m_fullscreen) RememberWindowed();
  if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("window: fullscreen switch failed: {}", SDL_GetError());
    return;
  }
  // Without a window manager (or with one that forgets) the window keeps the desktop's size
  // after fullscreen: it is given back the size and place it had.
  if (!fullscreen && m_fullscreen) {
    SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
    if (m_windowed.hasPosition) SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
  }
  m_fullscreen = fullscreen;
  UpdateSize();
}

void Window::SetVsync(bool vsync) {
  // Adaptive sync first, then plain; a driver may refuse both (then frames are paced by the runner).
  if (!vsync) SDL_GL_SetSwapInterval(0);
  else if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::RememberWindowed() {
  m_windowed = Placement();
}

WindowPlacement Window::Placement() const {
  WindowPlacement p = m_windowed;
  if (m_window && !m_fullscreen) {
    SDL_GetWindowSize(m_window, &p.width, &p.height);
    SDL_GetWindowPosition(m_window, &p.x, &p.y);
    p.hasPosition = true;
  }
  p.fullscreen = m_fullscreen;
  return p;
}

void Window::Present() {
  if (m_window) SDL_GL_SwapWindow(m_window);
}

void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
  GetEngine().Service<Input>().SetScreenSize(m_width, m_height);
}

void Window::SetFocus(bool focused) {
  if (focused == m_focused) return;
  m_focused = focused;
  if (!focused && m_mouseDown) {
    // The release happens elsewhere: end the press here so no finger stays down.
    m_mouseDown = false;
    Input& input = GetEngine().Service<Input>();
    for (const Touch& t : input.Touches())
      if (t.fingerId == 0) input.FeedPointerUp(0, t.position);
  }
  if (!focused) {
    // Keys released in another window never report here: let go of the steering keys.
    Input& input = GetEngine().Service<Input>();
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) input.FeedKeyUp(k);
  }
  GetEngine().SendApplicationFocus(focused);
  // The game is silent while its window is in the background.
  if (Audio* audio = GetEngine().FindService<Audio>()) audio->SetPaused(!focused);
}

bool Window::TypingKey(int key) {
  UISystem* ui = GetEngine().FindService<UISystem>();
  if (!ui || !ui->FocusedField() || key == SDLK_ESCAPE || key == SDLK_F11) return false;
  if (key == SDLK_BACKSPACE) ui->FeedBackspace();
  else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) ui->FeedSubmit();
  return true;
}

void Window::OnInput() {
  if (!m_window) return;
  Input& input = GetEngine().Service<Input>();
  // SDL counts pixels from the top; the game from the bottom, in drawable pixels.
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(m_window, &windowW, &windowH);
  const float sx = windowW > 0 ? static_cast<float>(m_width) / windowW : 1.0f;
  const float sy = windowH > 0 ? static_cast<float>(m_height) / windowH : 1.0f;
  auto point = [&](int x, int y) { return Vector2{x * sx, m_height - y * sy}; };

  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (m_gamepads.Handle(ev, input)) continue;
    switch (ev.type) {
      case SDL_QUIT:
        GetEngine().SendApplicationQuit();
        GetEngine().RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(true);
        else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(false);
        else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) GetEngine().SendApplicationPause(true);
        else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) GetEngine().SendApplicationPause(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
          m_mouseDown = true;
          input.FeedPointerDown(0, point(ev.button.x, ev.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (m_mouseDown) input.FeedPointerMove(0, point(ev.motion.x, ev.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
          m_mouseDown = false;
          input.FeedPointerUp(0, point(ev.button.x, ev.button.y));
        }
        break;
      case SDL_TEXTINPUT:
        if (UISystem* ui = GetEngine().FindService<UISystem>()) ui->FeedText(ev.text.text);
        break;
      case SDL_KEYDOWN:
        if (TypingKey(ev.key.keysym.sym)) break;
        if (ev.key.repeat) break;
        if (auto steer = SteeringKey(ev.key.keysym.scancode)) input.FeedKeyDown(*steer);
        else if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) input.FeedKeyDown(Key::Escape);
        else if (ev.key.keysym.sym == SDLK_p) input.FeedKeyDown(Key::P);
        else if (ev.key.keysym.sym == SDLK_SPACE) input.FeedKeyDown(Key::Space);
        else if (ev.key.keysym.sym == SDLK_F11) {
          input.FeedKeyDown(Key::F11);
          SetFullscreen(!m_fullscreen);
        }
        break;
      case SDL_KEYUP:
        if (auto steer = SteeringKey(ev.key.keysym.scancode)) input.FeedKeyUp(*steer);
        break;
      default:
        break;
    }
  }
  m_gamepads.FeedStick(input);
}

}  // namespace bt
