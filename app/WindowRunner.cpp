#include "Runners.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "FrameStats.h"
#include "PageProbe.h"
#include "ReplayRun.h"
#include "RunClock.h"
#include "game/RoundReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/StorageSync.h"
#include "platform/render/RenderInterpolation.h"
#include "platform/render/GLRenderer.h"
#include "platform/window/FrameClock.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/Window.h"

namespace {

// One window run: the engine and everything the frames and the end of the run share. The
// frame loop owns it (a browser calls the frames after RunWindow has returned).
struct WindowRun {
  WindowRun(const AppOptions& o, std::unique_ptr<ReplayRun> r)
      : options(o), ownedReplay(std::move(r)), replay(ownedReplay.get()), engine(o.seed) {}

  AppOptions options;
  std::unique_ptr<ReplayRun> ownedReplay;
  ReplayRun* replay;
  bt::Engine engine;
  std::string placementPath;
  bool screenshot = false;
  bool fixedStep = false;
  int frames = -1;
  double endTime = -1.0;
  int rounds = -1;
  int reported = 0;
  int frame = 0;
  bt::FrameClock clock;
  FrameStats stats;

  static constexpr float kFixedFrameTime = 1.0f / 60.0f;

  bool Start();
  bool Frame();
  int Finish();
};

bool WindowRun::Start() {
  std::string why;
  // Drawn at the display's rate, bodies moved in physics ticks show between their steps.
  engine.Service<bt::RenderInterpolation>().SetEnabled(true);
  bt::Window& window = engine.Service<bt::Window>();
  screenshot = !options.screenshot.empty();
  bt::WindowSettings settings;
  settings.vsync = options.vsync && !screenshot;
  settings.fullscreen = options.fullscreen;
  settings.width = options.width;
  settings.height = options.height;
  // A screenshot is taken at the size asked for and leaves the player's window settings alone.
  placementPath = screenshot ? std::string() : bt::WindowPlacementPath();
  if (!placementPath.empty()) bt::RestoreWindowPlacement(placementPath, settings, options.sizeGiven);
  if (!window.Open(settings, &why)) {
    std::fprintf(stderr, "beamtown: %s\nRun with --headless to play without a window.\n", why.c_str());
    return false;
  }
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!renderer.Start(&why)) {
    std::fprintf(stderr, "beamtown: %s\n", why.c_str());
    return false;
  }
  // A screenshot steps a fixed frame time so that the picture does not depend on speed;
  // --fixed-step does so for any run, so that it replays a headless run of the same seed.
  fixedStep = screenshot || options.fixedStep;
  if (fixedStep) RunClock::Start(options.clock);
  if (replay) replay->Attach(engine);
  if (!BootGame(engine, options, replay)) return false;
  SetProbedEngine(&engine);
  // Each round gives its own line, once, when the next round is asked for; what the round
  // stored is then made to last where the store needs a sync (a browser).
  RoundReport::OnReport.Subscribe(&engine, [this](const std::string& line) {
    ++reported;
    if (options.autoplay) {
      // A reader on a pipe sees each round as it ends.
      std::puts(line.c_str());
      std::fflush(stdout);
    }
    bt::SyncStorage();
  });

  frames = options.frames >= 0 ? options.frames : (screenshot && options.seconds < 0.0f ? 60 : -1);
  endTime = options.seconds >= 0.0f ? options.seconds - kFixedFrameTime * 0.5 : -1.0;
  rounds = options.rounds > 0 ? options.rounds : -1;
  return true;
}

bool WindowRun::Frame() {
  if ((frames >= 0 && frame >= frames) || (rounds >= 0 && reported >= rounds) || engine.QuitRequested()) return false;
  const double now = engine.GetTime().RealSinceStart();
  if (endTime >= 0.0 && now >= endTime) return false;
  // A screenshot steps a fixed frame time, so its last frame is known beforehand.
  const bool last = frame == frames - 1 || (endTime >= 0.0 && now + kFixedFrameTime >= endTime);
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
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
  ++frame;
  return true;
}

int WindowRun::Finish() {
  bt::GLRenderer& renderer = engine.Service<bt::GLRenderer>();
  if (!placementPath.empty()) bt::SaveWindowPlacement(placementPath, engine.Service<bt::Window>().Placement());
  // A run that ends without the window closing still quits the application.
  if (!engine.QuitRequested()) engine.SendApplicationQuit();
  // The round still being played when the window closes reports as it stands.
  const bool emit = rounds < 0 || reported < rounds;
  if (RoundReport* report = RoundReport::Instance(); report && (replay ? replay->EmitAtEnd(emit) : emit)) report->Emit();
  RoundReport::OnReport.Unsubscribe(&engine);
  SetProbedEngine(nullptr);
  bt::SyncStorage();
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

}  // namespace

int RunWindow(const AppOptions& options, std::unique_ptr<ReplayRun> replay) {
  std::string why;
  if (!bt::Window::DisplayAvailable(&why)) {
    std::fprintf(stderr,
                 "beamtown: no display to open a window on (%s).\n"
                 "Run with --headless to play without a window, or start a display (e.g. xvfb-run).\n",
                 why.c_str());
    return 1;
  }
  auto run = std::make_shared<WindowRun>(options, std::move(replay));
  if (!run->Start()) return 1;
  return bt::RunFrameLoop([run] { return run->Frame(); }, [run] { return run->Finish(); });
}
