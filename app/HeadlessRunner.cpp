#include "Runners.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ufo/UFO_Autopilot.h"

int RunHeadless(const AppOptions& options) {
  bt::Engine engine(options.seed);
  if (!BootGame(engine, options)) return 1;
  constexpr float kFrameTime = 1.0f / 60.0f;
  if (options.autoplay) UFO_Autopilot::FlyEveryPlayer();
  if (options.frames >= 0) engine.RunFrames(options.frames, kFrameTime);
  else if (options.seconds >= 0.0f) engine.RunSeconds(options.seconds, kFrameTime);
  else engine.RunFrames(60, kFrameTime);
  if (options.autoplay) std::puts(UFO_Autopilot::ResultLine(engine, options.seed).c_str());
  bt::Log::Info("headless run: {} frames, {} s", engine.GetTime().FrameCount(), engine.GetTime().SinceStart());
  return 0;
}
