// beamtown: the game in a window, or headless for simulations, tests and benchmarks.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "AppOptions.h"
#include "ReplayRun.h"
#include "Runners.h"
#include "platform/config/GameVersion.h"

int main(int argc, char** argv) {
  // Shifted by one so that "simulate" stands where the program name would, and flag parsing from
  // index 1 starts at the word after it.
  if (argc > 1 && std::string(argv[1]) == "simulate") return RunSimulate(argc - 1, argv + 1);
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
  if (options->version) {
    std::printf("beamtown %s\n", bt::GameVersion());
    return 0;
  }
  if (options->checkData) return RunCheckData(*options);
  if (options->headless && !options->screenshot.empty()) {
    std::fprintf(stderr, "beamtown: --screenshot needs a window; drop --headless (use xvfb-run without a display)\n");
    return 2;
  }
  std::unique_ptr<ReplayRun> replay;
  // Must come before a runner starts: a replay overwrites the seed, rounds, window size and data
  // folder in the options.
  if (!ReplayRun::Prepare(*options, &replay, &error)) {
    std::fprintf(stderr, "beamtown: the replay is refused: %s\n", error.c_str());
    return 2;
  }
  // The headless run only borrows the replay, which lives until main returns; the window run takes
  // ownership.
  if (options->headless) return RunHeadless(*options, {}, replay.get());
  return RunWindow(*options, std::move(replay));
}
