// beamtown_desktop_check [DIR]: plays the real game in a window with a desktop's inputs, sent as
// SDL events, and checks what a player sees. Holding D for a second flies the saucer to the
// camera's right; a short mouse swipe points it the swipe's way at three window sizes; the
// left stick of a virtual game controller, plugged in during the round, steers it the other way, its start button pauses and resumes, and pulling it out lets go of
// the stick; resizing the window to 720 x 1280 and back keeps the menu, the settings screen and the round's display
// inside the screen, and brings every widget back where it was, as it does with the pause
// overlay open and with its settings, which open over the paused round and go back to the
// overlay; F11 goes fullscreen and back. Screenshots of each size go to
// DIR (default: the current folder). Exit 0 when every check holds. Needs a display (xvfb-run).
#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Runners.h"
#include "core/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/render/GLRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/UISystem.h"
#include "platform/window/Window.h"
#include "ufo/CameraRoot.h"
#include "ufo/Player_Input.h"
#include "game/MenuPanel.h"
#include "ui/PauseMenu.h"
#include "ui/SettingsPanel.h"

namespace {

int g_failures = 0;

void Expect(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  if (!ok) ++g_failures;
}

// Frames of the game at the fixed frame time of headless runs.
void Run(bt::Engine& engine, int frames) {
  for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(1.0f / 60.0f);
}

template <class Done>
bool RunUntil(bt::Engine& engine, int maxFrames, Done done) {
  for (int i = 0; i < maxFrames && !done(); ++i) Run(engine, 1);
  return done();
}

// ---- the layout --------------------------------------------------------------------------

struct Placed {
  const bt::Graphic* graphic;
  bt::Rect rect;
};

// The screen-space widgets drawn this frame, where they are drawn (name tags over saucers
// move with the world and are left out).
std::vector<Placed> Layout(bt::Engine& engine) {
  std::vector<Placed> out;
  for (const bt::UIDrawItem& item : engine.Service<bt::UISystem>().BuildDrawList())
    if (item.canvas && item.canvas->IsScreenSpace() && item.color.a > 0.01f) out.push_back({item.graphic, item.screenRect});
  return out;
}

std::string Name(const bt::Graphic* g) { return g ? g->GetEntity().Name() : "?"; }

// Every drawn widget inside the screen, give or take a pixel.
void ExpectInside(const std::vector<Placed>& layout, int width, int height, const std::string& what) {
  std::string outside;
  for (const Placed& p : layout) {
    const bt::Rect& r = p.rect;
    if (r.x < -1 || r.y < -1 || r.x + r.width > width + 1 || r.y + r.height > height + 1) outside.append(" ").append(Name(p.graphic));
  }
  Expect(!layout.empty() && outside.empty(), bt::Log::Format("{}: {} widgets inside {}x{}{}{}", what, layout.size(), width,
                                                            height, outside.empty() ? "" : ", outside:", outside));
}

void ExpectSameLayout(const std::vector<Placed>& before, const std::vector<Placed>& after, const std::string& what) {
  std::string moved;
  bool same = before.size() == after.size();
  for (size_t i = 0; same && i < before.size(); ++i) {
    const bt::Rect &a = before[i].rect, &b = after[i].rect;
    const bool kept = before[i].graphic == after[i].graphic && std::fabs(a.x - b.x) < 0.5f &&
                      std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
                      std::fabs(a.height - b.height) < 0.5f;
    if (!kept) moved.append(" ").append(Name(before[i].graphic));
  }
  Expect(same && moved.empty(), bt::Log::Format("{}{}{}{}", what, same ? "" : ": a different set of widgets",
                                                moved.empty() ? "" : ", moved:", moved));
}

bool Resize(bt::Engine& engine, bt::Window& window, int width, int height) {
  window.SetSize(width, height);
  const bt::Input& input = engine.Service<bt::Input>();
  return RunUntil(engine, 120, [&] { return input.ScreenWidth() == width && input.ScreenHeight() == height; });
}

void Screenshot(bt::Engine& engine, const std::string& path) {
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  renderer.RequestScreenshot(path);
  Run(engine, 1);
  Expect(renderer.ScreenshotTaken(), "screenshot " + path);
}

bool InEdgeMarker(const bt::Entity& e) {
  for (const bt::Entity* at = &e; at; at = at->Parent())
    if (at->Name() == "OffScreen") return at->Parent() && at->Parent()->Name() == "BonusIndicatorCanvas";
  return false;
}

// The booster pointers' edge markers drawn clear of the HUD's panels and the banner.
void ExpectPointersClear(bt::Engine& engine, const std::string& what) {
  const std::vector<bt::Rect> hud = engine.Service<bt::UISystem>().KeepClearRects();
  int pieces = 0;
  std::string over;
  for (const Placed& p : Layout(engine)) {
    if (!p.graphic || !InEdgeMarker(p.graphic->GetEntity())) continue;
    ++pieces;
    for (const bt::Rect& r : hud)
      if (const bt::Rect o = bt::Rect::Intersect(p.rect, r); o.width > 0.5f && o.height > 0.5f)
        over.append(" ").append(Name(p.graphic));
  }
  Expect(pieces > 0 && over.empty(), bt::Log::Format("{}: {} pieces of edge markers clear of {} HUD panels{}{}", what, pieces,
                                                    hud.size(), over.empty() ? "" : ", over them:", over));
}

// Frames for the view to settle after a change of the window's shape (the camera eases over it).
constexpr int kSettle = 90;

// Portrait and back: inside the screen at each size, and back where it was.
void CheckResize(bt::Engine& engine, bt::Window& window, const std::string& dir, const std::string& screen,
                 bool pointers = false) {
  Run(engine, 2);
  const std::vector<Placed> wide = Layout(engine);
  ExpectInside(wide, 1280, 720, screen + " at 1280x720");
  if (pointers) ExpectPointersClear(engine, screen + " at 1280x720");
  Screenshot(engine, dir + "/" + screen + "-1280x720.png");
  Expect(Resize(engine, window, 720, 1280), screen + ": the screen size follows the window to 720x1280");
  Run(engine, kSettle);
  ExpectInside(Layout(engine), 720, 1280, screen + " at 720x1280");
  if (pointers) ExpectPointersClear(engine, screen + " at 720x1280");
  Screenshot(engine, dir + "/" + screen + "-720x1280.png");
  Expect(Resize(engine, window, 1280, 720), screen + ": and back to 1280x720");
  Run(engine, kSettle);
  ExpectSameLayout(wide, Layout(engine), screen + ": every widget is back where it was");
  Screenshot(engine, dir + "/" + screen + "-back-1280x720.png");
}

// ---- music -------------------------------------------------------------------------------

// The music tracks of the window's sound output as they stand: "Music_Menu 0.45 + ...".
std::string MusicTracks(bt::Engine& engine) {
  auto* sdl = dynamic_cast<bt::SdlAudioBackend*>(&engine.Service<bt::Audio>().Backend());
  if (!sdl) return "no sound output";
  std::string out;
  for (int t = 0; t < bt::AudioBackend::kLoopTracks; ++t) {
    if (sdl->LoopClip(t).empty() || !sdl->LoopPlaying(t)) continue;
    char level[16];
    std::snprintf(level, sizeof level, " %.2f", sdl->LoopGain(t));
    out += (out.empty() ? "" : " + ") + sdl->LoopClip(t) + level;
  }
  return out.empty() ? "silence" : out;
}

// ---- input -------------------------------------------------------------------------------

void PushKey(Uint32 type, SDL_Scancode code) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.scancode = code;
  ev.key.keysym.sym = SDL_GetKeyFromScancode(code);
  SDL_PushEvent(&ev);
}

// A press and release of the left button at a point of the game's screen (origin bottom left).
void Click(bt::Engine& engine, bt::Vector2 at) {
  const int height = engine.Service<bt::Input>().ScreenHeight();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = static_cast<int>(at.x);
    ev.button.y = height - static_cast<int>(at.y);
    SDL_PushEvent(&ev);
    Run(engine, 1);
  }
}

void Click(bt::Engine& engine, const bt::Button& button) {
  Click(engine, engine.Service<bt::UISystem>().ScreenRect(*button.GetEntity().GetBehaviour<bt::RectTransform>()).Center());
}

// Shown, faded in and taking presses.
bool Ready(const bt::Ref<bt::Button>& button) {
  return button && button->GetEntity().ActiveInHierarchy() && bt::PanelGroup::EffectiveInteractable(button->GetEntity()) &&
         bt::PanelGroup::EffectiveAlpha(button->GetEntity()) > 0.99f;
}

// SETTINGS from the menu, looked at in both shapes, then back.
void CheckSettings(bt::Engine& engine, bt::Window& window, const std::string& dir) {
  Click(engine, *MenuPanel::Instance()->_settingsButton);
  SettingsPanel* settings = nullptr;
  const bool shown = RunUntil(engine, 180, [&] {
    settings = engine.GetScene().FindObjectOfType<SettingsPanel>();
    return settings && Ready(settings->_backButton);
  });
  Expect(shown, "SETTINGS opens the settings screen");
  if (!shown) return;
  CheckResize(engine, window, dir, "settings");
  Click(engine, *settings->_backButton);
  Expect(RunUntil(engine, 180, [] { return Ready(MenuPanel::Instance()->_playButton); }), "its back button returns to the menu");
}

// SETTINGS on the pause overlay: the switches over the paused round in both shapes, then back.
void CheckPauseSettings(bt::Engine& engine, bt::Window& window, const std::string& dir) {
  PauseMenu* pause = PauseMenu::Instance();
  if (!pause) return;
  Click(engine, *pause->_settingsButton);
  const bool shown =
      RunUntil(engine, 60, [&] { return pause->IsSettingsOpen() && Ready(pause->_settingsPanel->_backButton); });
  Expect(shown, "SETTINGS on the pause overlay shows the sound and vibration switches");
  if (!shown) return;
  CheckResize(engine, window, dir, "pause-settings");
  Expect(engine.GetTime().TimeScale() == 0.0f && pause->IsOpen(), "the round stays paused under them");
  Click(engine, *pause->_settingsPanel->_backButton);
  Expect(RunUntil(engine, 60, [&] { return !pause->IsSettingsOpen() && Ready(pause->_resumeButton); }),
         "their back button returns to the pause overlay");
}

struct Flight {
  bt::Vector3 moved;
  bt::Vector3 heading;
};

// What the saucer does over `seconds`, seen in the camera rig's frame (x right, z forward).
Flight Fly(bt::Engine& engine, float seconds) {
  bt::Entity* saucer = GameController::Instance()->Player();
  const bt::Entity& rig = CameraRoot::Instance()->GetEntity();
  const bt::Vector3 from = saucer->Position();
  Run(engine, static_cast<int>(seconds * 60.0f));
  const bt::Vector3 moved = saucer->Position() - from, heading = Player_Input::Instance()->JoyDirection();
  return {{bt::Vector3::Dot(moved, rig.Right()), 0, bt::Vector3::Dot(moved, rig.Forward())},
          {bt::Vector3::Dot(heading, rig.Right()), 0, bt::Vector3::Dot(heading, rig.Forward())}};
}

std::string Text(const Flight& f) {
  char line[160];
  std::snprintf(line, sizeof line, "moved %.1f right, %.1f forward; heading %.2f right", f.moved.x, f.moved.z, f.heading.x);
  return line;
}

void CheckKeys(bt::Engine& engine) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
  const Flight held = Fly(engine, 1.0f);
  PushKey(SDL_KEYUP, SDL_SCANCODE_D);
  Expect(held.moved.x > 2.0f && held.heading.x > 0.7f, "holding D for a second flies to the camera's right (" + Text(held) + ")");
  const Flight after = Fly(engine, 0.5f);
  Expect(std::fabs(after.heading.x - held.heading.x) < 0.05f, "letting go of D keeps the heading (" + Text(after) + ")");
}

// A mouse swipe through SDL's events: button down at the screen's centre, one motion per frame
// for nine frames (0.15 s) over a twentieth of the short side towards `deg` (0 = right, 90 = up
// the screen), button up. Returns how far the heading then is from the swipe and how far the
// swipe turned it [degrees].
struct Swipe {
  float off, turned;
};
Swipe SwipeOff(bt::Engine& engine, float deg) {
  const bt::Input& input = engine.Service<bt::Input>();
  const int w = input.ScreenWidth(), h = input.ScreenHeight();
  const float length = 0.05f * static_cast<float>(std::min(w, h)), r = deg * bt::kDeg2Rad;
  auto push = [&](Uint32 type, float along) {
    SDL_Event ev{};
    ev.type = type;
    const int x = static_cast<int>(std::lround(w * 0.5f + std::cos(r) * along));
    const int y = static_cast<int>(std::lround(h * 0.5f - std::sin(r) * along));  // SDL counts from the top
    if (type == SDL_MOUSEMOTION) {
      ev.motion.x = x;
      ev.motion.y = y;
      ev.motion.state = SDL_BUTTON_LMASK;
    } else {
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = x;
      ev.button.y = y;
    }
    SDL_PushEvent(&ev);
  };
  const bt::Vector3 before = Player_Input::Instance()->JoyDirection();
  push(SDL_MOUSEBUTTONDOWN, 0.0f);
  Run(engine, 1);
  for (int i = 1; i <= 9; ++i) {
    push(SDL_MOUSEMOTION, length * static_cast<float>(i) / 9.0f);
    Run(engine, 1);
  }
  const bt::Entity& rig = CameraRoot::Instance()->GetEntity();
  const bt::Vector3 want = rig.Right() * std::cos(r) + rig.Forward() * std::sin(r);
  const bt::Vector3 after = Player_Input::Instance()->JoyDirection();
  const float off = bt::Vector3::Angle(after, {want.x, 0.0f, want.z});
  push(SDL_MOUSEBUTTONUP, length);
  Run(engine, 1);
  return {off, before.SqrMagnitude() > 0.0f ? bt::Vector3::Angle(before, after) : 0.0f};
}

// Swipes in turn right, straight back, up, down-left and up-right at three window sizes: each
// points the saucer within 15° of the swipe by the swipe's end. The turns they make (180°,
// 90°, 135°, 180° from the heading before) are printed beside.
void CheckSwipes(bt::Engine& engine, bt::Window& window) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{1920, 1080}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (!Resize(engine, window, w, h)) {
      Expect(false, "the window takes the size " + size);
      continue;
    }
    Run(engine, kSettle);
    std::string offs, turns;
    float worst = 0.0f;
    for (float deg : {0.0f, 180.0f, 90.0f, 225.0f, 45.0f}) {
      const Swipe swipe = SwipeOff(engine, deg);
      worst = std::max(worst, swipe.off);
      char text[32];
      std::snprintf(text, sizeof text, " %.1f", swipe.off);
      offs += text;
      std::snprintf(text, sizeof text, " %.1f", swipe.turned);
      turns += text;
    }
    Expect(worst <= 15.0f, "at " + size + " a swipe of 5 % of the short side in 0.15 s points the saucer its way (degrees off:" +
                               offs + "; turned by:" + turns + ")");
  }
  Expect(Resize(engine, window, 1280, 720), "and back to 1280x720");
  Run(engine, kSettle);
}

// A controller SDL maps as a game controller: every button and axis, in SDL's order.
int AttachPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Beamtown virtual pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

void CheckGamepad(bt::Engine& engine, bt::Window& window) {
  const int index = AttachPad();
  SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  Expect(pad != nullptr, std::string("a virtual controller is plugged in ") + (pad ? "" : SDL_GetError()));
  if (!pad) return;
  Expect(RunUntil(engine, 30, [&] { return window.GetGamepads().Count() == 1; }), "the game opens the controller it was given");

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  const Flight left = Fly(engine, 1.5f);
  Expect(left.moved.x < -2.0f && left.heading.x < -0.7f,
         "the left stick pushed left flies to the camera's left (" + Text(left) + ")");
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 1500);  // resting noise
  const Flight rest = Fly(engine, 0.5f);
  Expect(std::fabs(rest.heading.x - left.heading.x) < 0.05f, "a stick at rest keeps the heading (" + Text(rest) + ")");

  const bt::Time& time = engine.GetTime();
  for (bool pressed : {true, false}) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    Run(engine, 2);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    Run(engine, 2);
    const bool paused = PauseMenu::Instance() && PauseMenu::Instance()->IsOpen() && time.TimeScale() == 0.0f;
    Expect(paused == pressed, pressed ? "start pauses the round under the overlay" : "start again resumes it");
  }

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Run(engine, 2);
  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Expect(RunUntil(engine, 30, [&] { return window.GetGamepads().Count() == 0; }), "pulling it out closes it");
  Expect(engine.Service<bt::Input>().SteeringAxis().SqrMagnitude() == 0.0f, "and lets go of its stick");
}

// F11 there and back: the windowed size is what the next start restores, also while fullscreen.
void CheckFullscreen(bt::Engine& engine, bt::Window& window) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F11);
  Run(engine, 10);
  const bt::WindowPlacement full = window.Placement();
  Expect(window.IsFullscreen() && full.fullscreen && full.width == 1280 && full.height == 720,
         bt::Log::Format("F11 goes fullscreen and remembers the 1280x720 window (remembered {}x{})", full.width, full.height));
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F11);
  const bt::Input& input = engine.Service<bt::Input>();
  const bool back = RunUntil(engine, 60, [&] { return input.ScreenWidth() == 1280 && input.ScreenHeight() == 720; });
  Expect(back && !window.IsFullscreen() && !window.Placement().fullscreen,
         bt::Log::Format("F11 again brings the 1280x720 window back (screen {}x{})", input.ScreenWidth(), input.ScreenHeight()));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  std::filesystem::create_directories(dir);
  // The player's store in a fresh folder of its own: this run starts as a first start.
  std::string data = (std::filesystem::temp_directory_path() / "beamtown-desktop-XXXXXX").string();
  if (!mkdtemp(data.data())) return 1;

  int status = 1;
  {
    bt::Engine engine(1);
    bt::Window& window = engine.Service<bt::Window>();
    std::string error;
    bt::WindowSettings settings;
    settings.vsync = false;
    bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
    AppOptions options;
    options.dataDir = data;
    if (!window.Open(settings, &error) || !renderer.Start(&error) || !BootGame(engine, options)) {
      std::fprintf(stderr, "desktop check: cannot start the game %s\n", error.c_str());
    } else {
      const bool menu = RunUntil(engine, 900, [] {
        MenuPanel* panel = MenuPanel::Instance();
        return panel && panel->_playButton && panel->_playButton->GetEntity().ActiveInHierarchy() &&
               GameController::Instance() && GameController::Instance()->GameState() == GameState::Ready;
      });
      Expect(menu, "the menu shows after the loading screen");
      if (menu) {
        Run(engine, 60);  // the menu's fade-in
        CheckResize(engine, window, dir, "menu");
        CheckSettings(engine, window, dir);
        const std::string menuMusic = MusicTracks(engine);
        Expect(menuMusic == "Music_Menu 0.45", "the menu plays its loop (" + menuMusic + ")");
        Click(engine, *MenuPanel::Instance()->_playButton);
        Run(engine, 30);
        const std::string crossfade = MusicTracks(engine);
        Expect(crossfade.find("Music_Menu") != std::string::npos && crossfade.find("Music_Round") != std::string::npos,
               "PLAY crossfades into the round's loop (" + crossfade + ")");
        Expect(RunUntil(engine, 300, [] { return GameController::Instance()->GameState() == GameState::Start; }),
               "a click on PLAY starts the round");
        Run(engine, 60);
        const std::string roundMusic = MusicTracks(engine);
        Expect(roundMusic == "Music_Round 0.45", "the round plays its loop (" + roundMusic + ")");
        CheckKeys(engine);
        CheckGamepad(engine, window);
        // The world stands still meanwhile, so that the pointers to boosters off screen stay put.
        engine.GetTime().SetTimeScale(0.0f);
        CheckResize(engine, window, dir, "round", true);
        engine.GetTime().SetTimeScale(1.0f);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_P);
        Run(engine, 2);
        Expect(PauseMenu::Instance() && PauseMenu::Instance()->IsOpen(), "P pauses the round");
        CheckResize(engine, window, dir, "pause");
        CheckPauseSettings(engine, window, dir);
        CheckFullscreen(engine, window);
        PushKey(SDL_KEYUP, SDL_SCANCODE_P);
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_P);
        Run(engine, 2);
        Expect(PauseMenu::Instance() && !PauseMenu::Instance()->IsOpen(), "P again resumes the round");
        CheckSwipes(engine, window);
      }
      status = g_failures == 0 && menu ? 0 : 1;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::printf("%s\n", status == 0 ? "desktop play ok" : "desktop play FAILED");
  return status;
}
