// A recorded run: what started it (seed, map, the player's store, the settings that shape play,
// the calendar clock) and, frame by frame, its time step, the input fed to it and where the
// player's saucer was; at the end the result lines the run printed. Encode and Decode turn it
// into the versioned binary layout of docs/REPLAY_FORMAT.md and back; Decode refuses a damaged,
// truncated or foreign file with a message that says what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

/// One event of a frame: fed input (the engine's input kinds) or a change of the window.
struct ReplayEvent {
  enum class Kind : uint8_t {
    PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Stick,  // as bt::InputEvent
    ScreenSize = 16,  // value: width and height [pixels]
    Pause = 17,       // id: 1 paused, 0 resumed
    Focus = 18,       // id: 1 focused, 0 lost
  };
  Kind kind = Kind::PointerDown;
  int32_t id = 0;
  bt::Vector2 value;
  bool operator==(const ReplayEvent&) const = default;
};

struct ReplayFrame {
  float dt = 0.0f;  // real frame time [s]
  std::vector<ReplayEvent> events;
  /// The player's saucer after the frame; NaN while there is none.
  bt::Vector3 saucer;
};

struct ReplayFile {
  /// 2: finger steering turns by the way the finger went (a version-1 recording would fly differently).
  /// 3: the header carries the game version.
  /// 4: the simulation version takes the build id's place.
  static constexpr uint32_t kVersion = 4;

  uint32_t simulationVersion = 0;  // what plays the rounds (SimulationVersion.h)
  std::string gameVersion;  // the release that recorded it (beamtown --version)
  uint64_t seed = 1;
  int32_t mapLevel = -1;   // -1: the map the player's level gets
  int32_t rounds = -1;     // the run's --rounds, -1 without
  bool autoplay = false;   // the autopilot flew and the driver pressed (its presses are events)
  bool unattended = false; // advertisements closed as soon as they may be
  bool adTest = false;
  bool watchAd = false;
  bool emitAtEnd = false;  // the round still running when the run ended gave its line
  int64_t clockTicks = 0;  // the calendar clock at the start (UTC ticks)
  int32_t utcOffset = 0;   // [s]
  std::string culture;
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<std::pair<std::string, std::variant<int, float, std::string>>> store;
  std::vector<ReplayFrame> frames;
  std::vector<std::string> lines;  // the result lines, in order
};

namespace ReplayCodec {

std::string Encode(const ReplayFile& replay);
/// The replay in `bytes`; nothing, with `error` saying why, for anything else.
std::optional<ReplayFile> Decode(std::string_view bytes, std::string* error);
/// The CRC-32 (IEEE) that closes a file, over everything before it.
uint32_t Checksum(std::string_view bytes);

}  // namespace ReplayCodec
