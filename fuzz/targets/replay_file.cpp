// The replay file, as given and with a checksum that matches (so the fuzzer reaches the
// layout behind it): what decodes encodes to bytes that decode to the same bytes again.
#include <string>

#include "FuzzInput.h"
#include "replay/ReplayFile.h"

namespace {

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
