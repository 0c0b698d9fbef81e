#include "Runners.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

int RunHeadless(const AppOptions& options) {
  bt::Engine engine(options.seed);
  if (!BootGame(engine, options)) return 1;
  constexpr float kFrameTime = 1.0f / 60.0f;
  if (options.frames >= 0) engine.RunFrames(options.frames, kFrameTime);
  else if (options.seconds >= 0.0f) engine.RunSeconds(options.seconds, kFrameTime);
  else engine.RunFrames(60, kFrameTime);
  bt::Log::Info("headless run: {} frames, {} s", engine.GetTime().FrameCount(), engine.GetTime().SinceStart());
  return 0;
}
