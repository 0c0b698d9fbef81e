#include "Runners.h"

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TransformInterpolation.h"
#include "platform/render/GLRenderer.h"
#include "platform/window/FrameClock.h"
#include "platform/window/Window.h"
#include "ufo/UFO_Autopilot.h"

int RunWindow(const AppOptions& options) {
  std::string why;
  if (!bt::Window::DisplayAvailable(&why)) {
    std::fprintf(stderr,
                 "beamtown: no display to open a window on (%s).\n"
                 "Run with --headless to play without a window, or start a display (e.g. xvfb-run).\n",
                 why.c_str());
    return 1;
  }
  bt::Engine engine(options.seed);
  // Drawn at the display's rate, entities moved in physics ticks show between their steps.
  engine.Service<bt::TransformInterpolation>().SetEnabled(true);
  bt::Window& window = engine.Service<bt::Window>();
  const bool screenshot = !options.screenshot.empty();
  bt::WindowSettings settings;
  settings.vsync = options.vsync && !screenshot;
  settings.fullscreen = options.fullscreen;
  settings.width = options.width;
  settings.height = options.height;
  if (!window.Open(settings, &why)) {
    std::fprintf(stderr, "beamtown: %s\nRun with --headless to play without a window.\n", why.c_str());
    return 1;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&why)) {
    std::fprintf(stderr, "beamtown: %s\n", why.c_str());
    return 1;
  }
  if (!BootGame(engine, options)) return 1;
  if (options.autoplay) UFO_Autopilot::FlyEveryPlayer();

  // A screenshot run steps a fixed frame time so that the picture does not depend on speed.
  const int frames = options.frames >= 0 ? options.frames : (screenshot ? 60 : -1);
  bt::FrameClock clock;
  for (int frame = 0; (frames < 0 || frame < frames) && !engine.QuitRequested(); ++frame) {
    if (screenshot && frame == frames - 1) renderer.RequestScreenshot(options.screenshot);
    // Without a target the loop is held at 60 frames a second, so that a hidden or minimised
    // window (no vertical sync to wait for) does not spin.
    const int fps = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60;
    const float dt = screenshot ? 1.0f / 60.0f : clock.Tick(fps);
    engine.Frame(dt);
  }
  const bt::RenderStats& stats = renderer.LastFrameStats();
  bt::Log::Info("window: {} frames; the last drew {} instances in {} draw calls", engine.GetTime().FrameCount(),
                stats.instances, stats.drawCalls);
  if (screenshot && !renderer.ScreenshotTaken()) {
    std::fprintf(stderr, "beamtown: no screenshot written to %s %s\n", options.screenshot.c_str(),
                 renderer.ScreenshotError().c_str());
    return 1;
  }
  return 0;
}
