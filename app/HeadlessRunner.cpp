#include "Runners.h"

#include <cstdio>

#include "FrameStats.h"
#include "MarkerCheck.h"
#include "ReplayRun.h"
#include "RunClock.h"
#include "game/RoundReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {

/// Longest a round may take before a --rounds run gives up on it [simulated s].
constexpr double kRoundLimit = 900.0;

}  // namespace

int RunHeadless(const AppOptions& options, const std::function<void(const std::string&)>& onRoundLine,
                ReplayRun* replay) {
  bt::Engine engine(options.seed);
  // The screen a headless run lays its UI out for.
  if (options.sizeGiven) engine.Service<bt::Input>().SetScreenSize(options.width, options.height);
  RunClock::Start(options.clock);
  if (replay) replay->Attach(engine);
  // Each round gives its own line, once, when the next round is asked for.
  int reported = 0;
  RoundReport::OnReport.Subscribe(&engine, [&](const std::string& line) {
    ++reported;
    if (onRoundLine) onRoundLine(line);
    else if (options.autoplay) {
      // A reader on a pipe sees each round as it ends.
      std::puts(line.c_str());
      std::fflush(stdout);
    }
  });
  if (!BootGame(engine, options, replay)) {
    RoundReport::OnReport.Unsubscribe(&engine);
    return 1;
  }
  constexpr float kFrameTime = 1.0f / 60.0f;
  FrameStats stats;
  MarkerCheck markers;
  constexpr int64_t kMarkerSampleFrames = 30;
  auto frame = [&] {
    stats.BeginFrame();
    if (!replay) RunClock::Advance(kFrameTime);
    engine.Frame(replay ? replay->BeginFrame(kFrameTime) : kFrameTime);
    if (replay) replay->EndFrame();
    stats.EndFrame();
    if (options.checkMarkers && engine.GetTime().FrameCount() % kMarkerSampleFrames == 0) markers.Sample(engine);
  };
  // Autoplay plays whole rounds: one unless --rounds says more, or until --seconds ends it.
  const int rounds = options.rounds > 0 ? options.rounds : 1;
  if (options.seconds >= 0.0f || (options.frames < 0 && (options.rounds > 0 || options.autoplay))) {
    const double limit = options.seconds >= 0.0f ? options.seconds : kRoundLimit * rounds;
    const double end = limit - kFrameTime * 0.5;  // as Engine::RunSeconds counts
    while (reported < rounds && engine.GetTime().RealSinceStart() < end && !engine.QuitRequested()) frame();
  } else {
    const int frames = options.frames >= 0 ? options.frames : 60;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) frame();
  }
  // A run that ends without the window closing still quits the application.
  if (!engine.QuitRequested()) engine.SendApplicationQuit();
  // The round still being played when the run ends reports as it stands.
  const bool emit = reported < rounds;
  if (replay ? replay->EmitAtEnd(emit) : emit)
    if (RoundReport* report = RoundReport::Instance()) report->Emit();
  RoundReport::OnReport.Unsubscribe(&engine);
  bt::Log::Info("headless run: {} frames, {} s", engine.GetTime().FrameCount(), engine.GetTime().SinceStart());
  if (options.stats) std::fprintf(stderr, "%s\n", stats.Line(0, 0).c_str());
  if (options.checkMarkers) std::fprintf(stderr, "%s\n", markers.Line().c_str());
  return replay ? replay->Finish() : 0;
}
