// The replay file, as given and with a checksum that matches (so the fuzzer reaches the
// layout behind it): what decodes encodes to bytes that decode to the same bytes again, and
// plays back (store, clock, culture, screen and input fed to an engine) to a comparison of its
// result lines with themselves and with one another.
#include <algorithm>
#include <string>

#include "FuzzInput.h"
#include "platform/core/Engine.h"
#include "replay/ReplayCompare.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {

/// Frames played of a replay: enough to reach every kind of event a small input holds.
constexpr int kMaxFrames = 240;

void PlayBack(ReplayFile replay) {
  replay.frames.resize(std::min(replay.frames.size(), static_cast<size_t>(kMaxFrames)));
  const std::vector<std::string> recorded = replay.lines;
  ReplayPlayer player(std::move(replay));
  bt::Engine engine(player.File().seed);
  player.Attach(engine);
  for (int i = 0; i < player.FrameCount(); ++i) {
    engine.Frame(player.BeginFrame());
    player.EndFrame();
  }
  for (const std::string& line : recorded) player.AddLine(line);
  std::string report;
  player.Compare(&report);
  fuzz::Require(report.find("\" differs") == std::string::npos, "a line is equal to itself");
  for (size_t i = 1; i < recorded.size(); ++i) ReplayCompare::FirstDifference(recorded[i - 1], recorded[i]);
}

void Check(const std::string& bytes) {
  std::string error;
  auto replay = ReplayCodec::Decode(bytes, &error);
  fuzz::Require(replay.has_value() == error.empty(), "an error exactly when the file is refused");
  if (!replay) return;
  for (const ReplayFrame& frame : replay->frames) fuzz::Require(frame.dt >= 0.0f && frame.dt <= 10.0f, "time steps in range");
  const std::string again = ReplayCodec::Encode(*replay);
  auto reread = ReplayCodec::Decode(again, &error);
  fuzz::Require(reread.has_value(), "what decoded encodes to a replay that decodes");
  fuzz::Require(ReplayCodec::Encode(*reread) == again, "and encodes to the same bytes");
  PlayBack(std::move(*replay));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::Text(data, size);
  Check(bytes);
  const uint32_t crc = ReplayCodec::Checksum(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFu));
  Check(bytes);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLogs();
  return 0;
}
