// beamtown_window_check FILE: opens a window and checks it end to end. Pixels: it renders a
// known scene (a red box in the middle of a blue background under a white text label; a UI
// bar filled halfway and a panel at half opacity along the bottom; a box and a UI image with
// a texture white above and black below, which must show upright) in its very first frame,
// with every texture and text uploaded during that frame, writes it to FILE as PNG,
// reads the PNG back and checks its pixels. Input: mouse events become the first finger
// (origin bottom left), Escape is read, the screen size follows a resize, losing focus
// pauses the audio, closing asks to quit. Exit 0 when every check holds. Needs a display
// (xvfb-run).
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Textures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/window/Window.h"

namespace {

int g_failures = 0;

void Expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "window check failed: %s\n", what);
  ++g_failures;
}

bool Near(bt::Color c, bt::Color want) {
  auto close = [](float a, float b) { return a > b - 0.1f && a < b + 0.1f; };
  return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}

void BuildScene(bt::Engine& engine) {
  auto& rs = engine.Service<bt::RenderSettings>();
  rs.GroundEnabled = false;
  rs.Ambient = 1.0f;  // unshaded: the box shows its material colour exactly
  bt::Scene& scene = engine.GetScene();
  bt::Entity* cam = scene.CreateEntity("Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -5});
  cam->AddBehaviour<bt::Camera>()->SetBackgroundColor(bt::Color::Blue());
  bt::Entity* box = scene.CreateEntity("Box");
  box->SetEulerAngles({0, 0, 0});
  auto* mr = box->AddBehaviour<bt::MeshRenderer>();
  mr->SetPrimitive(bt::PrimitiveType::Box);
  mr->OwnMaterial().color = bt::Color::Red();

  bt::Bitmap halves(16, 16, bt::Color::White());
  for (int y = 8; y < 16; ++y)
    for (int x = 0; x < 16; ++x) halves.SetPixel(x, y, bt::Color::Black());
  engine.Service<bt::Textures>().Register("gen/halves", halves);
  // The UI's own copy: first uploaded in the middle of the UI's drawing.
  engine.Service<bt::Textures>().Register("gen/ui_halves", halves);
  bt::Entity* textured = scene.CreateEntity("Textured");
  textured->SetPosition({-2.2f, 0, 0});
  auto* tr = textured->AddBehaviour<bt::MeshRenderer>();
  tr->SetPrimitive(bt::PrimitiveType::Box);
  tr->OwnMaterial().SetTexture("_Albedo", "gen/halves");

  // Screen-space UI in pixels: the label across the top, the bars along the bottom.
  bt::Entity* root = scene.CreateEntity("Canvas");
  root->AddBehaviour<bt::Canvas>();
  auto place = [&](bt::Entity* e, bt::Vector2 min, bt::Vector2 max) {
    auto* rect = e->GetBehaviour<bt::RectTransform>();
    if (!rect) rect = e->AddBehaviour<bt::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  };
  bt::Entity* label = scene.CreateEntity("Label", root);
  auto* text = label->AddBehaviour<bt::Text>("<b>BEAMTOWN</b>");
  text->SetFontSize(40);
  text->SetAlignment(bt::TextAnchor::MiddleCenter);
  place(label, {0, 0.7f}, {1, 1});
  bt::Entity* bar = scene.CreateEntity("Bar", root);
  auto* fill = bar->AddBehaviour<bt::UIImage>();
  fill->SetColor(bt::Color::Green());
  fill->SetType(bt::ImageType::Filled);
  fill->SetFillMethod(bt::FillMethod::Horizontal);
  fill->SetFillAmount(0.5f);
  place(bar, {0, 0}, {0.5f, 0.1f});
  bt::Entity* panel = scene.CreateEntity("Panel", root);
  panel->AddBehaviour<bt::PanelGroup>()->SetAlpha(0.5f);
  bt::Entity* shade = scene.CreateEntity("Shade", panel);
  shade->AddBehaviour<bt::UIImage>()->SetColor(bt::Color::White());
  place(panel, {0.5f, 0}, {1, 0.1f});
  place(shade, {0, 0}, {1, 1});
  bt::Entity* sprite = scene.CreateEntity("Sprite", root);
  sprite->AddBehaviour<bt::UIImage>("gen/ui_halves");
  place(sprite, {0.8f, 0.4f}, {0.95f, 0.6f});
}

void Push(Uint32 type, int x, int y) {
  SDL_Event ev{};
  ev.type = type;
  if (type == SDL_MOUSEMOTION) {
    ev.motion.x = x, ev.motion.y = y, ev.motion.state = SDL_BUTTON_LMASK;
  } else {
    ev.button.button = SDL_BUTTON_LEFT, ev.button.x = x, ev.button.y = y;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  }
  SDL_PushEvent(&ev);
}

void PushWindowEvent(Uint8 what) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = what;
  SDL_PushEvent(&ev);
}

void CheckInput(bt::Engine& engine, bt::Window& window) {
  bt::Input& input = engine.Service<bt::Input>();
  bt::Audio& audio = engine.Service<bt::Audio>();
  const float h = static_cast<float>(window.Height());
  Push(SDL_MOUSEBUTTONDOWN, 40, 30);
  engine.RunFrames(1);
  Expect(input.TouchCount() == 1 && input.GetTouch(0).fingerId == 0, "a press is the first finger");
  Expect(input.TouchCount() == 1 && input.GetTouch(0).phase == bt::TouchPhase::Began, "the finger begins");
  Expect(input.TouchCount() == 1 && input.GetTouch(0).position == bt::Vector2(40, h - 30),
         "positions count from the bottom left");
  Push(SDL_MOUSEMOTION, 60, 50);
  engine.RunFrames(1);
  Expect(input.TouchCount() == 1 && input.GetTouch(0).phase == bt::TouchPhase::Moved, "a drag moves the finger");
  Expect(input.TouchCount() == 1 && input.GetTouch(0).deltaPosition == bt::Vector2(20, -20), "the drag's delta");
  Push(SDL_MOUSEBUTTONUP, 60, 50);
  engine.RunFrames(1);
  Expect(input.TouchCount() == 1 && input.GetTouch(0).phase == bt::TouchPhase::Ended, "the release ends the finger");
  engine.RunFrames(1);
  Expect(input.TouchCount() == 0, "an ended finger is gone the frame after");

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  engine.RunFrames(1);
  Expect(input.GetKeyDown(bt::Key::Escape), "Escape is read as the escape key");

  window.SetSize(400, 300);
  for (int i = 0; i < 100 && input.ScreenWidth() != 400; ++i) engine.RunFrames(1);
  Expect(input.ScreenWidth() == 400 && input.ScreenHeight() == 300, "the screen size follows the window");

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  engine.RunFrames(1);
  Expect(audio.Paused(), "losing focus pauses the audio");
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  engine.RunFrames(1);
  Expect(!audio.Paused(), "regaining focus resumes it");

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.RunFrames(1);
  Expect(engine.QuitRequested(), "closing the window asks the engine to quit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: beamtown_window_check FILE.png\n");
    return 2;
  }
  const std::string path = argv[1];
  bt::Engine engine;
  bt::Window& window = engine.Service<bt::Window>();
  std::string error;
  bt::WindowSettings settings;
  settings.width = 320;
  settings.height = 240;
  settings.vsync = false;
  settings.resizable = false;
  if (!window.Open(settings, &error)) {
    std::fprintf(stderr, "window check: %s\n", error.c_str());
    return 1;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&error)) {
    std::fprintf(stderr, "window check: %s\n", error.c_str());
    return 1;
  }
  BuildScene(engine);
  // The very first frame: textures and texts uploaded while it draws must not show there.
  renderer.RequestScreenshot(path);
  engine.RunFrames(1);
  auto shot = bt::Bitmap::LoadPng(path, &error);
  if (!shot) {
    std::fprintf(stderr, "window check: %s\n", error.c_str());
    return 1;
  }
  const int w = shot->Width(), h = shot->Height();
  Expect(w == window.Width() && h == window.Height(), "the PNG has the window's size");
  Expect(Near(shot->GetPixel(w / 2, h / 2), bt::Color::Red()), "the middle is red");
  for (auto [x, y] : {std::pair{2, 2}, std::pair{w - 3, 2}})
    Expect(Near(shot->GetPixel(x, y), bt::Color::Blue()), "the top corners are blue");
  // Rows count from the top: the bars are in the bottom tenth.
  const int barRow = h - h / 20;
  Expect(Near(shot->GetPixel(w / 8, barRow), bt::Color::Green()), "the bar's filled half is green");
  Expect(Near(shot->GetPixel(w * 3 / 8, barRow), bt::Color::Blue()), "the bar's empty half shows the background");
  Expect(Near(shot->GetPixel(w * 3 / 4, barRow), bt::Color(0.5f, 0.5f, 1.0f)), "the half-opaque panel mixes white into blue");
  // The box spans about a fifth of the height: red stops well inside the picture.
  Expect(Near(shot->GetPixel(w / 2, h / 2 + h / 5), bt::Color::Blue()), "blue below the box");
  // The textured box spans about x = w/4 .. w/3 (box 1 wide at 2.2 left, 5 away, fov 60).
  const int boxX = w / 2 - static_cast<int>(2.2f / (2 * 5 * 0.577f) * h);
  Expect(Near(shot->GetPixel(boxX, h / 2 - h / 20), bt::Color::White()), "the textured box is white above");
  Expect(Near(shot->GetPixel(boxX, h / 2 + h / 20), bt::Color::Black()), "and black below");
  Expect(Near(shot->GetPixel(w * 7 / 8, h / 2 - h / 20), bt::Color::White()), "the UI sprite is white above");
  Expect(Near(shot->GetPixel(w * 7 / 8, h / 2 + h / 20), bt::Color::Black()), "and black below");
  int white = 0, whiteInTop = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Near(shot->GetPixel(x, y), bt::Color::White())) {
        ++white;
        whiteInTop += y < h / 3;
      }
  Expect(white > 100, "the label draws white pixels");
  Expect(whiteInTop > 1000, "the label is above the box (top third, rows from the top)");
  if (g_failures == 0) std::printf("pixels ok: %dx%d, %d white label pixels\n", w, h, white);
  CheckInput(engine, window);
  if (g_failures == 0) std::printf("input ok\n");
  return g_failures == 0 ? 0 : 1;
}
