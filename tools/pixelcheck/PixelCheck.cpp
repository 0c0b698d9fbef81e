// beamtown_pixel_check FILE: opens a window, renders a known scene (a red box in the middle
// of a blue background under a white text label), writes it to FILE as PNG, reads the PNG
// back and checks its pixels. Exit 0 when every check holds. Needs a display (xvfb-run).
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderer.h"
#include "platform/render/Bitmap.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldText.h"
#include "platform/window/Window.h"

namespace {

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
  bt::Entity* label = scene.CreateEntity("Label");
  label->SetPosition({0, 1.8f, 0});
  auto* text = label->AddBehaviour<bt::WorldText>();
  text->SetText("BEAMTOWN");
  text->SetLineHeight(0.8f);
  text->SetFontPixels(48);
  text->SetBold(true);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: beamtown_pixel_check FILE.png\n");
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
    std::fprintf(stderr, "pixel check: %s\n", error.c_str());
    return 1;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&error)) {
    std::fprintf(stderr, "pixel check: %s\n", error.c_str());
    return 1;
  }
  BuildScene(engine);
  engine.RunFrames(2);
  renderer.RequestScreenshot(path);
  engine.RunFrames(1);
  auto shot = bt::Bitmap::LoadPng(path, &error);
  if (!shot) {
    std::fprintf(stderr, "pixel check: %s\n", error.c_str());
    return 1;
  }
  const int w = shot->Width(), h = shot->Height();
  int failures = 0;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "pixel check failed: %s\n", what);
      ++failures;
    }
  };
  expect(w == window.Width() && h == window.Height(), "the PNG has the window's size");
  expect(Near(shot->GetPixel(w / 2, h / 2), bt::Color::Red()), "the middle is red");
  for (auto [x, y] : {std::pair{2, 2}, std::pair{w - 3, 2}, std::pair{2, h - 3}, std::pair{w - 3, h - 3}})
    expect(Near(shot->GetPixel(x, y), bt::Color::Blue()), "the corners are blue");
  // The box spans about a fifth of the height: red stops well inside the picture.
  expect(Near(shot->GetPixel(w / 2, h / 2 + h / 5), bt::Color::Blue()), "blue below the box");
  int white = 0, whiteInTop = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Near(shot->GetPixel(x, y), bt::Color::White())) {
        ++white;
        whiteInTop += y < h / 3;
      }
  expect(white > 100, "the label draws white pixels");
  expect(whiteInTop == white, "the label is above the box (top third, rows from the top)");
  if (failures == 0) std::printf("pixel check ok: %dx%d, %d white label pixels\n", w, h, white);
  return failures == 0 ? 0 : 1;
}
