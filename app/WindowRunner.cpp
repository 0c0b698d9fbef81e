#include "Runners.h"

#include <cstdio>
#include <string>

#include "FrameStats.h"
#include "ReplayRun.h"
#include "RunClock.h"
#include "core/RoundReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderInterpolation.h"
#include "platform/render/GLRenderer.h"
#include "platform/window/FrameClock.h"
#include "platform/window/Window.h"

int RunWindow(const AppOptions& options, ReplayRun* replay) {
  std::string why;
  if (!bt::Window::DisplayAvailable(&why)) {
    std::fprintf(stderr,
                 "beamtown: no display to open a window on (%s).\n"
                 "Run with --headless to play without a window, or start a display (e.g. xvfb-run).\n",
                 why.c_str());
    return 1;
  }
  bt::Engine engine(options.seed);
  // Drawn at the display's rate, bodies moved in physics ticks show between their steps.
  engine.Service<bt::RenderInterpolation>().SetEnabled(true);
  bt::Window& window = engine.Service<bt::Window>();
  const bool screenshot = !options.screenshot.empty();
  bt::WindowSettings settings;
  settings.vsync = options.vsync && !screenshot;
  settings.fullscreen = options.fullscreen;
  settings.width = options.width;
  settings.height = options.height;
  // A screenshot is taken at the size asked for and leaves the player's window settings alone.
  const std::string placementPath = screenshot ? std::string() : bt::WindowPlacementPath();
  if (!placementPath.empty()) bt::RestoreWindowPlacement(placementPath, settings, options.sizeGiven);
  if (!window.Open(settings, &why)) {
    std::fprintf(stderr, "beamtown: %s\nRun with --headless to play without a window.\n", why.c_str());
    return 1;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&why)) {
    std::fprintf(stderr, "beamtown: %s\n", why.c_str());
    return 1;
  }
  // A screenshot steps a fixed frame time so that the picture does not depend on speed;
  // --fixed-step does so for any run, so that it replays a headless run of the same seed.
  const bool fixedStep = screenshot || options.fixedStep;
  if (fixedStep) RunClock::Start(options.clock);
  if (replay) replay->Attach(engine);
  if (!BootGame(engine, options, replay)) return 1;
  // Each round gives its own line, once, when the next round is asked for.
  int reported = 0;
  RoundReport::OnReport.Subscribe(&engine, [&](const std::string& line) {
    ++reported;
    if (options.autoplay) {
      // A reader on a pipe sees each round as it ends.
      std::puts(line.c_str());
      std::fflush(stdout);
    }
  });

  constexpr float kFixedFrameTime = 1.0f / 60.0f;
  const int frames = options.frames >= 0 ? options.frames : (screenshot && options.seconds < 0.0f ? 60 : -1);
  const double endTime = options.seconds >= 0.0f ? options.seconds - kFixedFrameTime * 0.5 : -1.0;
  bt::FrameClock clock;
  FrameStats stats;
  const int rounds = options.rounds > 0 ? options.rounds : -1;
  for (int frame = 0; (frames < 0 || frame < frames) && (rounds < 0 || reported < rounds) && !engine.QuitRequested();
       ++frame) {
    const double now = engine.GetTime().RealSinceStart();
    if (endTime >= 0.0 && now >= endTime) break;
    // A screenshot steps a fixed frame time, so its last frame is known beforehand.
    const bool last = frame == frames - 1 || (endTime >= 0.0 && now + kFixedFrameTime >= endTime);
    if (screenshot && last) renderer.RequestScreenshot(options.screenshot);
    // Without a target the loop is held at 60 frames a second, so that a hidden or minimised
    // window (no vertical sync to wait for) does not spin.
    const int fps = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60;
    const float dt = fixedStep ? kFixedFrameTime : clock.Tick(fps);
    if (fixedStep && !replay) RunClock::Advance(dt);
    stats.BeginFrame();
    engine.Frame(replay ? replay->BeginFrame(dt) : dt);
    if (replay) replay->EndFrame();
    stats.EndFrame();
  }
  if (!placementPath.empty()) bt::SaveWindowPlacement(placementPath, window.Placement());
  // A run that ends without the window closing still quits the application.
  if (!engine.QuitRequested()) engine.SendApplicationQuit();
  // The round still being played when the window closes reports as it stands.
  const bool emit = rounds < 0 || reported < rounds;
  if (RoundReport* report = RoundReport::Instance(); report && (replay ? replay->EmitAtEnd(emit) : emit)) report->Emit();
  RoundReport::OnReport.Unsubscribe(&engine);
  const bt::RenderStats& drawn = renderer.LastFrameStats();
  bt::Log::Info("window: {} frames; the last drew {} instances in {} draw calls", engine.GetTime().FrameCount(),
                drawn.instances, drawn.drawCalls);
  if (options.stats) std::fprintf(stderr, "%s\n", stats.Line(drawn.drawCalls, drawn.instances).c_str());
  if (screenshot && !renderer.ScreenshotTaken()) {
    const std::string& why = renderer.ScreenshotError();
    std::fprintf(stderr, "beamtown: the screenshot was not written to %s (%s).\n", options.screenshot.c_str(),
                 why.empty() ? "the run ended before its last frame was drawn" : why.c_str());
    return 1;
  }
  return replay ? replay->Finish() : 0;
}
