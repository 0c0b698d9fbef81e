// beamtown: the game in a window, or headless for simulations, tests and benchmarks.
#include <cstdio>

#include "AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

int RunHeadless(const AppOptions& options) {
  bt::Engine engine(options.seed);
  constexpr float kFrameTime = 1.0f / 60.0f;
  if (options.frames >= 0) engine.RunFrames(options.frames, kFrameTime);
  else if (options.seconds >= 0.0f) engine.RunSeconds(options.seconds, kFrameTime);
  else engine.RunFrames(60, kFrameTime);
  bt::Log::Info("headless run: {} frames, {} s", engine.GetTime().FrameCount(), engine.GetTime().SinceStart());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseAppOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "beamtown: %s\n%s", error.c_str(), AppUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(AppUsage(), stdout);
    return 0;
  }
  return RunHeadless(*options);
}
