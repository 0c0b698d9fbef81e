#include "Runners.h"

#include <cstdio>

#include "FrameStats.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Autopilot.h"

int RunHeadless(const AppOptions& options) {
  bt::Engine engine(options.seed);
  if (!BootGame(engine, options)) return 1;
  constexpr float kFrameTime = 1.0f / 60.0f;
  if (options.autoplay) UFO_Autopilot::FlyEveryPlayer();
  FrameStats stats;
  auto frame = [&] {
    stats.BeginFrame();
    engine.Frame(kFrameTime);
    stats.EndFrame();
  };
  if (options.seconds >= 0.0f) {
    const double end = options.seconds - kFrameTime * 0.5;  // as Engine::RunSeconds counts
    while (engine.GetTime().RealSinceStart() < end && !engine.QuitRequested()) frame();
  } else {
    const int frames = options.frames >= 0 ? options.frames : 60;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) frame();
  }
  if (options.autoplay) std::puts(UFO_Autopilot::ResultLine(engine, options.seed).c_str());
  bt::Log::Info("headless run: {} frames, {} s", engine.GetTime().FrameCount(), engine.GetTime().SinceStart());
  if (options.stats) std::fprintf(stderr, "%s\n", stats.Line(0, 0).c_str());
  return 0;
}
