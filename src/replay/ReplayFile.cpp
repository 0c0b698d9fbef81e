/*
 * Writes a recorded run to a compact binary form and reads it back, refusing input that is
 * malformed. Encode() appends the fields through Writer, and Decode() takes them through Reader in
 * the same order, so the sequence of calls is the format itself and both must change together,
 * along with kVersion. A CRC-32 of all preceding bytes closes the data. Reader remembers its first
 * error, which lets Decode() read many fields in a row and test for failure at a few points.
 */
#include "replay/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/BitCast.h"
#include "replay/ReplayCompare.h"

namespace {

constexpr char kMagic[8] = {'B', 'T', 'R', 'E', 'P', 'L', 'A', 'Y'};
// The smallest frame: time step, saucer position and an event count.
constexpr size_t kMinFrameBytes = 4 + 12 + 2;
// One event: kind byte, 32-bit id and two floats, 13 bytes. It must match what Encode() writes per
// event, since the count check in ReadFrames() divides by it.
constexpr size_t kEventBytes = 1 + 4 + 8;

// The usual reflected CRC-32, one table lookup per byte; the text "123456789" gives 0xCBF43926.
// The table is built on the first call.
uint32_t Crc32Of(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  void Bytes(const void* data, size_t size) { m_out.append(static_cast<const char*>(data), size); }
  template <class T>
  void Int(T value) {  // little-endian, whatever the host
    // Going through the unsigned type makes the right shift well defined for negative values. The
    // 32-bit value 0x01020304 is written as the bytes 04 03 02 01.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) m_out.push_back(static_cast<char>((u >> (8 * i)) & 0xFFu));
  }
  // Stores the bit pattern, so a float comes back exactly, with no rounding through text.
  void Float(float value) { Int(bt::BitCast<uint32_t>(value)); }
  void Text(const std::string& text) {
    Int(static_cast<uint32_t>(text.size()));
    m_out += text;
  }
  std::string& Out() { return m_out; }

 private:
  std::string m_out;
};

// Reads from a byte view it does not own, which must outlive it. After the first failure the
// position stays put and later reads return zero or empty text, so a loop over a count has to test
// Failed() to stop.
class Reader {
 public:
  explicit Reader(std::string_view in) : m_in(in) {}
  bool Failed() const { return !m_error.empty(); }
  const std::string& Error() const { return m_error; }
  size_t Left() const { return m_in.size() - m_at; }
  void Fail(std::string why) {
    // Keeps the first reason only; later failures are usually consequences of it.
    if (m_error.empty()) m_error = std::move(why);
  }
  // Checks that the bytes are there but does not move the position; the caller advances after
  // reading.
  bool Take(size_t size, const char* what) {
    if (Failed()) return false;
    if (Left() < size) {
      Fail(std::string("the file ends inside ") + what + " (truncated)");
      return false;
    }
    return true;
  }
  template <class T>
  T Int(const char* what) {
    if (!Take(sizeof(T), what)) return T{};
    std::make_unsigned_t<T> u = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(m_in[m_at + i])) << (8 * i);
    m_at += sizeof(T);
    return static_cast<T>(u);
  }
  float Float(const char* what) { return bt::BitCast<float>(Int<uint32_t>(what)); }
  std::string Text(const char* what) {
    const uint32_t size = Int<uint32_t>(what);
    // If the length itself could not be read, this fails too, because the error is already set.
    if (!Take(size, what)) return {};
    std::string out(m_in.substr(m_at, size));
    m_at += size;
    return out;
  }
  /// A count of items of at least `itemBytes` each, refused when the rest cannot hold them.
  uint32_t Count(size_t itemBytes, const char* what) {
    const uint32_t n = Int<uint32_t>(what);
    // Dividing avoids the overflow that multiplying a large count could cause. With 100 bytes left
    // and frames of at least 18, up to 5 are accepted and 6 is refused.
    if (!Failed() && itemBytes > 0 && n > Left() / itemBytes) {
      Fail(std::string("the count of ") + what + " is larger than the file (truncated or damaged)");
      return 0;
    }
    return n;
  }

 private:
  std::string_view m_in;
  size_t m_at = 0;
  std::string m_error;
};

// Kinds up to Stick are accepted as a range, later ones by name. A new kind outside that range
// must be added here, or Decode() refuses replays that contain it.
bool KnownEvent(uint8_t kind) {
  using K = ReplayEvent::Kind;
  return kind <= static_cast<uint8_t>(K::Stick) || kind == static_cast<uint8_t>(K::ScreenSize) ||
         kind == static_cast<uint8_t>(K::Pause) || kind == static_cast<uint8_t>(K::Focus);
}

/// A window's size in pixels that the screen can take as whole numbers.
bool ScreenSized(bt::Vector2 size) {
  // NaN fails each of these comparisons, so it is refused along with negative and oversized
  // values.
  constexpr float kLargest = 65536.0f;
  return size.x >= 0.0f && size.y >= 0.0f && size.x <= kLargest && size.y <= kLargest;
}

void ReadFrames(Reader& in, ReplayFile& replay) {
  const uint32_t frames = in.Count(kMinFrameBytes, "the frames");
  // Count() has already bounded the number by the bytes left, so a damaged count cannot ask for a
  // huge allocation.
  replay.frames.reserve(frames);
  for (uint32_t f = 0; f < frames && !in.Failed(); ++f) {
    ReplayFrame frame;
    frame.dt = in.Float("a frame's time step");
    // Failed() is tested first, so that the zeros returned after a truncated read are not judged
    // as data. Frame numbers in the messages start at 1.
    if (!in.Failed() && !(std::isfinite(frame.dt) && frame.dt >= 0.0f && frame.dt <= 10.0f))
      in.Fail("frame " + std::to_string(f + 1) + " has a time step outside 0..10 s");
    frame.saucer.x = in.Float("a frame's saucer position");
    frame.saucer.y = in.Float("a frame's saucer position");
    frame.saucer.z = in.Float("a frame's saucer position");
    const uint16_t events = in.Int<uint16_t>("a frame's event count");
    if (!in.Failed() && events > in.Left() / kEventBytes) in.Fail("the events of frame " + std::to_string(f + 1) + " run past the end");
    for (uint16_t e = 0; e < events && !in.Failed(); ++e) {
      const auto kind = in.Int<uint8_t>("an event");
      ReplayEvent ev;
      ev.kind = static_cast<ReplayEvent::Kind>(kind);
      ev.id = in.Int<int32_t>("an event");
      ev.value.x = in.Float("an event");
      ev.value.y = in.Float("an event");
      if (!in.Failed() && !KnownEvent(kind)) in.Fail("frame " + std::to_string(f + 1) + " holds an event of unknown kind " + std::to_string(kind));
      if (!in.Failed() && !(std::isfinite(ev.value.x) && std::isfinite(ev.value.y)))
        in.Fail("frame " + std::to_string(f + 1) + " holds an event with a value that is not a number");
      if (!in.Failed() && ev.kind == ReplayEvent::Kind::ScreenSize && !ScreenSized(ev.value))
        in.Fail("frame " + std::to_string(f + 1) + " holds a screen size outside 0..65536 pixels");
      // An event that has just failed a check is still added, but Decode() then discards the whole
      // replay.
      frame.events.push_back(ev);
    }
    replay.frames.push_back(std::move(frame));
  }
}

}  // namespace

namespace ReplayCodec {

std::string Encode(const ReplayFile& replay) {
  Writer out;
  out.Bytes(kMagic, sizeof kMagic);
  out.Int(ReplayFile::kVersion);
  out.Int(replay.simulationVersion);
  out.Text(replay.gameVersion);
  out.Int(replay.seed);
  out.Int(replay.mapLevel);
  out.Int(replay.rounds);
  // One bit per switch: autoplay with adTest gives 1 + 4 = 5. The five bits reach 31 at most, so
  // Decode() treats 32 and above as unknown.
  out.Int(static_cast<uint8_t>((replay.autoplay ? 1 : 0) | (replay.unattended ? 2 : 0) | (replay.adTest ? 4 : 0) |
                               (replay.watchAd ? 8 : 0) | (replay.emitAtEnd ? 16 : 0)));
  out.Int(replay.clockTicks);
  out.Int(replay.utcOffset);
  out.Text(replay.culture);
  out.Int(static_cast<uint32_t>(replay.settings.size()));
  for (const auto& [key, value] : replay.settings) {
    out.Text(key);
    out.Text(value);
  }
  out.Int(static_cast<uint32_t>(replay.store.size()));
  for (const auto& [key, value] : replay.store) {
    out.Text(key);
    // The kind byte is the variant's index, which Decode() reads as 0 for int, 1 for float and 2
    // for text. Reordering the variant's alternatives would therefore change the format.
    out.Int(static_cast<uint8_t>(value.index()));
    if (const int* i = std::get_if<int>(&value)) out.Int(static_cast<int32_t>(*i));
    else if (const float* f = std::get_if<float>(&value)) out.Float(*f);
    else out.Text(std::get<std::string>(value));
  }
  out.Int(static_cast<uint32_t>(replay.frames.size()));
  for (const ReplayFrame& frame : replay.frames) {
    out.Float(frame.dt);
    out.Float(frame.saucer.x);
    out.Float(frame.saucer.y);
    out.Float(frame.saucer.z);
    out.Int(static_cast<uint16_t>(frame.events.size()));
    for (const ReplayEvent& ev : frame.events) {
      out.Int(static_cast<uint8_t>(ev.kind));
      out.Int(ev.id);
      out.Float(ev.value.x);
      out.Float(ev.value.y);
    }
  }
  out.Int(static_cast<uint32_t>(replay.lines.size()));
  for (const std::string& line : replay.lines) out.Text(line);
  // The checksum is computed before its own bytes are appended, so it covers everything from the
  // magic up to here.
  out.Int(Crc32Of(out.Out()));
  // Out() returns a reference, so without the move the whole buffer would be copied.
  return std::move(out.Out());
}

// Checks run from cheap to detailed: magic, minimum length, version, checksum, then the contents.
// On any refusal the caller gets nothing, and the reason if `error` is not null.
std::optional<ReplayFile> Decode(std::string_view bytes, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return refuse("not a Beamtown replay (it does not begin with \"BTREPLAY\")");
  // At least 16 bytes are needed: magic, version and checksum. The subtractions of 4 below depend
  // on this.
  if (bytes.size() < sizeof kMagic + 4 + 4) return refuse("the replay is truncated (it ends inside its header)");
  Reader in(bytes.substr(sizeof kMagic));
  const uint32_t version = in.Int<uint32_t>("the header");
  // Tested before the checksum and the fields, so another format is reported by its version and
  // not as damage.
  if (version != ReplayFile::kVersion)
    return refuse("the replay has format version " + std::to_string(version) + "; this build reads version " +
                  std::to_string(ReplayFile::kVersion) +
                  (version == 1 ? " (it was recorded by an older build, whose steering answered the same finger "
                                  "differently)"
                   : version < ReplayFile::kVersion ? " (it was recorded by an older build)"
                                                    : ""));
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  if (tail.Int<uint32_t>("the checksum") != Crc32Of(body))
    return refuse("the replay is damaged or truncated (its checksum does not match its contents)");

  // Skips the 12 bytes of magic and version; the body already leaves out the checksum.
  Reader r(body.substr(sizeof kMagic + 4));
  ReplayFile replay;
  replay.simulationVersion = r.Int<uint32_t>("the simulation version");
  replay.gameVersion = r.Text("the game version");
  replay.seed = r.Int<uint64_t>("the seed");
  replay.mapLevel = r.Int<int32_t>("the map level");
  replay.rounds = r.Int<int32_t>("the round count");
  const auto flags = r.Int<uint8_t>("the flags");
  replay.autoplay = flags & 1;
  replay.unattended = flags & 2;
  replay.adTest = flags & 4;
  replay.watchAd = flags & 8;
  replay.emitAtEnd = flags & 16;
  if (!r.Failed() && flags >= 32) r.Fail("the header has unknown flags");
  replay.clockTicks = r.Int<int64_t>("the clock");
  replay.utcOffset = r.Int<int32_t>("the clock");
  replay.culture = r.Text("the culture");
  // A setting takes at least 8 bytes, the length prefixes of two empty texts.
  const uint32_t settings = r.Count(8, "the settings");
  for (uint32_t i = 0; i < settings && !r.Failed(); ++i) {
    // The key is read in its own statement because the evaluation order of function arguments is
    // unspecified; two reads in one call could swap key and value.
    std::string key = r.Text("a setting");
    replay.settings.emplace_back(std::move(key), r.Text("a setting"));
  }
  // The smallest entry has a key length, a kind byte and 4 bytes of value: an int, a float or the
  // length of an empty text.
  const uint32_t store = r.Count(4 + 1 + 4, "the store's keys");
  for (uint32_t i = 0; i < store && !r.Failed(); ++i) {
    std::string key = r.Text("a store key");
    const auto kind = r.Int<uint8_t>("a store value");
    if (kind == 0) replay.store.emplace_back(std::move(key), static_cast<int>(r.Int<int32_t>("a store value")));
    else if (kind == 1) replay.store.emplace_back(std::move(key), r.Float("a store value"));
    else if (kind == 2) replay.store.emplace_back(std::move(key), r.Text("a store value"));
    else r.Fail("the store key \"" + key + "\" has a value of unknown kind " + std::to_string(kind));
  }
  ReadFrames(r, replay);
  const uint32_t lines = r.Count(4, "the result lines");
  for (uint32_t i = 0; i < lines && !r.Failed(); ++i) {
    replay.lines.push_back(r.Text("a result line"));
    // ReplayCompare would fall back to comparing such a line as plain text, so it is refused here.
    if (!r.Failed() && ReplayCompare::NestingDepth(replay.lines.back()) > ReplayCompare::kMaxDepth)
      r.Fail("result line " + std::to_string(i + 1) + " nests deeper than " + std::to_string(ReplayCompare::kMaxDepth) +
             " levels");
  }
  // The fields must use up the body exactly; leftover bytes mean that the counts and the contents
  // disagree even though the checksum matched.
  if (!r.Failed() && r.Left() != 0) r.Fail("the replay has " + std::to_string(r.Left()) + " bytes after its end");
  // One test covers the reads above, since the first error is kept; a partly filled replay is not
  // returned.
  if (r.Failed()) return refuse("the replay is damaged: " + r.Error());
  return replay;
}

uint32_t Checksum(std::string_view bytes) { return Crc32Of(bytes); }

}  // namespace ReplayCodec
