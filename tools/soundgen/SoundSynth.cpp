// beamtown_soundgen: synthesises the game's sound effects and its two music loops (the menu's
// and the round's) and writes them as WAV files (22050 Hz, mono, 16-bit) into a folder,
// normally assets/sounds/.
//
//   beamtown_soundgen DIR           write every sound into DIR
//   beamtown_soundgen --check DIR   exit 1 if a file in DIR differs from what would be written
//
// Every sound is built from a few voices (sine partials, band-passed noise, pitch sweeps)
// under an envelope, then normalised. Noise comes from a fixed-seed generator, so the output is
// the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }
double TimeOf(size_t i) { return static_cast<double>(i) / kRate; }

/// Exponential glide from `from` to `to` over [0, 1].
double Glide(double from, double to, double x) { return from * std::pow(to / from, std::clamp(x, 0.0, 1.0)); }

/// Attack-then-exponential-decay envelope.
double Pluck(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

/// Smooth rise and fall over [0, 1], peaking at `peakAt`.
double Swell(double x, double peakAt) {
  x = std::clamp(x, 0.0, 1.0);
  if (x < peakAt) return std::sin(0.5 * kPi * x / peakAt);
  return std::cos(0.5 * kPi * (x - peakAt) / (1.0 - peakAt));
}

class Noise {
 public:
  explicit Noise(uint32_t seed) : m_state(seed) {}
  double Next() {  // xorshift32, in [-1, 1]
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<double>(m_state) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t m_state;
};

/// State-variable band-pass filter whose centre can move every sample.
class BandPass {
 public:
  explicit BandPass(double q) : m_damping(1.0 / q) {}
  double Step(double input, double centreHz) {
    double f = 2.0 * std::sin(kPi * std::min(centreHz, kRate / 6.0) / kRate);
    m_low += f * m_band;
    double high = input - m_low - m_damping * m_band;
    m_band += f * high;
    return m_band;
  }

 private:
  double m_damping;
  double m_low = 0.0;
  double m_band = 0.0;
};

/// A tone whose frequency may change every sample; `partials` are amplitude weights of the
/// harmonics 1, 2, 3, ...
class Tone {
 public:
  explicit Tone(std::vector<double> partials) : m_partials(std::move(partials)) {}
  double Step(double hz) {
    m_phase += 2.0 * kPi * hz / kRate;
    double out = 0.0;
    for (size_t k = 0; k < m_partials.size(); ++k) out += m_partials[k] * std::sin(m_phase * static_cast<double>(k + 1));
    return out;
  }

 private:
  std::vector<double> m_partials;
  double m_phase = 0.0;
};

void MixInto(Samples& out, const Samples& in, double startSeconds, double gain = 1.0) {
  size_t offset = static_cast<size_t>(startSeconds * kRate);
  if (out.size() < offset + in.size()) out.resize(offset + in.size(), 0.0);
  for (size_t i = 0; i < in.size(); ++i) out[offset + i] += gain * in[i];
}

/// A note: a tone at a fixed pitch under a pluck envelope.
Samples Note(double hz, double seconds, double decay, std::vector<double> partials, double attack = 0.004) {
  Samples s = Silence(seconds);
  Tone tone(std::move(partials));
  for (size_t i = 0; i < s.size(); ++i) s[i] = tone.Step(hz) * Pluck(TimeOf(i), attack, decay);
  return s;
}

/// Inharmonic bell partials: bright attack, long soft ring.
Samples Bell(double hz, double seconds, double decay) {
  Samples s = Silence(seconds);
  const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  const double weights[] = {1.0, 0.45, 0.22, 0.10};
  double phases[4] = {};
  for (size_t i = 0; i < s.size(); ++i) {
    double t = TimeOf(i), v = 0.0;
    for (int k = 0; k < 4; ++k) {
      phases[k] += 2.0 * kPi * hz * ratios[k] / kRate;
      v += weights[k] * std::sin(phases[k]) * std::exp(-t / (decay / (1.0 + k)));
    }
    s[i] = v * std::min(1.0, t / 0.003);
  }
  return s;
}

/// Band-passed noise sweeping from `fromHz` to `toHz`, with a sine following it an octave
/// below: the whoosh of something lifted (rising) or of a scene going away (falling).
Samples Whoosh(double fromHz, double toHz, double seconds, double peakAt, uint32_t seed, double toneGain) {
  Samples s = Silence(seconds);
  Noise noise(seed);
  BandPass filter(3.5);
  Tone tone({1.0, 0.25});
  for (size_t i = 0; i < s.size(); ++i) {
    double x = TimeOf(i) / seconds;
    double hz = Glide(fromHz, toHz, x);
    double air = filter.Step(noise.Next(), hz) * 0.9;
    s[i] = (air + toneGain * tone.Step(hz * 0.5)) * Swell(x, peakAt);
  }
  return s;
}

Samples Abduction(int variant) {
  // Pentatonic steps, so abductions in quick succession sound like a tune, not a clash.
  const double steps[] = {0, 2, 4, 7, 9};
  double ratio = std::pow(2.0, steps[variant] / 12.0);
  double seconds = 0.42 + 0.03 * variant;
  Samples s = Whoosh(300.0 * ratio, 2400.0 * ratio, seconds, 0.75, 1000u + static_cast<uint32_t>(variant), 0.35);
  MixInto(s, Note(1046.5 * ratio, 0.18, 0.06, {1.0, 0.2}), seconds * 0.7, 0.25);
  return s;
}

Samples BusterSpeed() {
  Samples s = Silence(0.36);
  Tone tone({1.0, 0.35, 0.1});
  for (size_t i = 0; i < s.size(); ++i) {
    double t = TimeOf(i), x = t / 0.36;
    double hz = Glide(420.0, 1700.0, x / 0.7) * (1.0 + 0.02 * std::sin(2.0 * kPi * 28.0 * t));
    s[i] = tone.Step(hz) * Swell(x, 0.6);
  }
  MixInto(s, Whoosh(1500.0, 5000.0, 0.3, 0.5, 77u, 0.0), 0.02, 0.5);
  return s;
}

Samples BusterGrow() {
  Samples s;
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int k = 0; k < 4; ++k) MixInto(s, Note(notes[k], 0.22, 0.07, {1.0, 0.0, 0.15}), 0.07 * k, 1.0 - 0.1 * k);
  return s;
}

Samples Laser() {
  Samples s = Silence(0.38);
  Tone tone({1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14});  // a soft square
  for (size_t i = 0; i < s.size(); ++i) {
    double t = TimeOf(i);
    s[i] = tone.Step(Glide(1900.0, 260.0, t / 0.3)) * Pluck(t, 0.003, 0.12);
  }
  return s;
}

Samples Grow() {
  Samples s = Bell(880.0, 1.1, 0.55);
  MixInto(s, Bell(1318.5, 0.95, 0.45), 0.07, 0.6);
  MixInto(s, Bell(1760.0, 0.8, 0.35), 0.14, 0.35);
  return s;
}

Samples XpTick() { return Note(1760.0, 0.055, 0.012, {1.0, 0.1}, 0.002); }

Samples Buy() {
  Samples s = Note(987.77, 0.11, 0.05, {1.0, 0.3});
  MixInto(s, Note(1318.5, 0.38, 0.12, {1.0, 0.3, 0.1}), 0.08);
  return s;
}

Samples StartGame() {
  Samples s;
  const double notes[] = {523.25, 659.25, 783.99};
  for (int k = 0; k < 3; ++k) MixInto(s, Note(notes[k], 0.2, 0.08, {1.0, 0.4, 0.2, 0.1}), 0.09 * k, 0.8);
  MixInto(s, Note(1046.5, 0.5, 0.2, {1.0, 0.4, 0.2, 0.1}), 0.27);
  MixInto(s, Note(523.25, 0.5, 0.2, {1.0, 0.2}), 0.27, 0.5);
  return s;
}

Samples ReloadScene() {
  Samples s = Whoosh(2600.0, 260.0, 0.5, 0.3, 4242u, 0.25);
  return s;
}

Samples Click() {
  Samples s = Silence(0.045);
  Tone tone({1.0});
  for (size_t i = 0; i < s.size(); ++i) {
    double t = TimeOf(i);
    s[i] = tone.Step(Glide(1100.0, 600.0, t / 0.03)) * Pluck(t, 0.001, 0.01);
  }
  return s;
}

Samples Reward() {
  Samples s;
  const double notes[] = {1318.5, 1567.98, 1760.0, 2093.0, 2637.0};
  for (int k = 0; k < 5; ++k) MixInto(s, Note(notes[k], 0.3, 0.08, {1.0, 0.15}), 0.06 * k, 0.7);
  return s;
}

Samples ChestOpen() {
  Samples s = Silence(0.16);
  Tone thump({1.0, 0.3});
  for (size_t i = 0; i < s.size(); ++i) {
    double t = TimeOf(i);
    s[i] = thump.Step(Glide(150.0, 55.0, t / 0.12)) * Pluck(t, 0.002, 0.05);
  }
  MixInto(s, Whoosh(800.0, 4000.0, 0.45, 0.6, 99u, 0.0), 0.08, 0.6);
  MixInto(s, Bell(1567.98, 0.6, 0.3), 0.4, 0.5);
  return s;
}

// ---- music loops ----------------------------------------------------------------------------
// Each loop is a whole number of bars; a note that rings past the end wraps to the start, so
// the loop plays on without a seam.

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// Adds `in` at `startSeconds` into the loop `out`, wrapping round its end.
void MixLoop(Samples& out, const Samples& in, double startSeconds, double gain) {
  const size_t offset = static_cast<size_t>(startSeconds * kRate);
  for (size_t i = 0; i < in.size(); ++i) out[(offset + i) % out.size()] += gain * in[i];
}

/// A soft chord tone: slow swell and fade over `seconds`.
Samples Pad(double hz, double seconds) {
  Samples s = Silence(seconds);
  Tone tone({1.0, 0.3, 0.12});
  for (size_t i = 0; i < s.size(); ++i) s[i] = tone.Step(hz) * Swell(TimeOf(i) / seconds, 0.3);
  return s;
}

/// A kick: a sine gliding down fast under a short decay.
Samples Kick() {
  Samples s = Silence(0.25);
  double phase = 0.0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = TimeOf(i);
    phase += 2.0 * kPi * Glide(140.0, 45.0, t / 0.12) / kRate;
    s[i] = std::sin(phase) * Pluck(t, 0.002, 0.08);
  }
  return s;
}

/// A closed hi-hat: high band of noise, very short.
Samples Hat(uint32_t seed) {
  Samples s = Silence(0.06);
  Noise noise(seed);
  BandPass filter(1.5);
  for (size_t i = 0; i < s.size(); ++i) s[i] = filter.Step(noise.Next(), 8000.0) * Pluck(TimeOf(i), 0.001, 0.015);
  return s;
}

struct Bar {
  int root;                // the bass note (MIDI)
  std::vector<int> chord;  // the chord's notes (MIDI)
};

/// The menu's loop: four calm bars at 100 beats a minute, a pad under a slow arpeggio and a
/// bass on the first and third beat.
Samples MenuMusic() {
  constexpr double kBeat = 0.6;
  const std::vector<Bar> bars = {{48, {60, 64, 67, 72}}, {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {43, {59, 62, 67, 71}}};
  Samples out = Silence(kBeat * 4 * static_cast<double>(bars.size()));
  for (size_t b = 0; b < bars.size(); ++b) {
    const double bar = kBeat * 4 * static_cast<double>(b);
    for (int note : bars[b].chord) MixLoop(out, Pad(Midi(note - 12), kBeat * 4.2), bar, 0.18);
    for (int beat : {0, 2}) MixLoop(out, Note(Midi(bars[b].root - 12), 1.0, 0.35, {1.0, 0.4}), bar + beat * kBeat, 0.5);
    for (int step = 0; step < 8; ++step) {
      const int note = bars[b].chord[static_cast<size_t>(step % 4 == 3 ? 1 : step % 4)] + (step >= 4 ? 12 : 0);
      MixLoop(out, Bell(Midi(note), 0.9, 0.5), bar + step * kBeat / 2, 0.16);
    }
  }
  return out;
}

/// The round's loop: four driving bars at 128 beats a minute, kick on every beat, hats between,
/// an eighth-note bass and a sixteenth arpeggio.
Samples RoundMusic() {
  constexpr double kBeat = 60.0 / 128.0;
  const std::vector<Bar> bars = {{45, {69, 72, 76, 81}}, {41, {69, 72, 77, 81}}, {48, {67, 72, 76, 79}}, {43, {67, 71, 74, 79}}};
  Samples out = Silence(kBeat * 4 * static_cast<double>(bars.size()));
  uint32_t seed = 77;
  for (size_t b = 0; b < bars.size(); ++b) {
    const double bar = kBeat * 4 * static_cast<double>(b);
    for (int beat = 0; beat < 4; ++beat) {
      MixLoop(out, Kick(), bar + beat * kBeat, 0.7);
      MixLoop(out, Hat(seed++), bar + (beat + 0.5) * kBeat, 0.25);
    }
    for (int step = 0; step < 8; ++step)
      MixLoop(out, Note(Midi(bars[b].root - 12 + (step % 2 == 1 ? 12 : 0)), 0.25, 0.09, {1.0, 0.6, 0.3}),
              bar + step * kBeat / 2, 0.45);
    for (int step = 0; step < 16; ++step) {
      const int note = bars[b].chord[static_cast<size_t>((step * 3) % 4)];
      MixLoop(out, Note(Midi(note), 0.2, 0.06, {1.0, 0.5, 0.25, 0.12}), bar + step * kBeat / 4, 0.14);
    }
  }
  return out;
}

struct Sound {
  const char* name;
  std::function<Samples()> make;
  double peak;  // the loudest sample after normalising [limit: 0..1]
  bool loop = false;  // played round and round: no fades at the ends
};

std::vector<Sound> AllSounds() {
  static const char* kAbductionNames[] = {"Abduction_0", "Abduction_1", "Abduction_2", "Abduction_3", "Abduction_4"};
  std::vector<Sound> sounds;
  for (int v = 0; v < 5; ++v) sounds.push_back({kAbductionNames[v], [v] { return Abduction(v); }, 0.55});
  sounds.push_back({"Buster_Speed", BusterSpeed, 0.6});
  sounds.push_back({"Buster_Grow", BusterGrow, 0.6});
  sounds.push_back({"Buster_Destroy_Laser", Laser, 0.55});
  sounds.push_back({"Grow", Grow, 0.6});
  sounds.push_back({"XP_UP", XpTick, 0.35});
  sounds.push_back({"Buy", Buy, 0.6});
  sounds.push_back({"StartGame", StartGame, 0.65});
  sounds.push_back({"ReloadScene", ReloadScene, 0.5});
  sounds.push_back({"Click", Click, 0.45});
  sounds.push_back({"Reward", Reward, 0.55});
  sounds.push_back({"Chest_Open", ChestOpen, 0.6});
  sounds.push_back({"Music_Menu", MenuMusic, 0.45, true});
  sounds.push_back({"Music_Round", RoundMusic, 0.45, true});
  return sounds;
}

/// Normalised 16-bit samples with 3 ms fades at both ends, so no file starts or ends in a click.
std::vector<int16_t> Render(const Sound& sound) {
  Samples s = sound.make();
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  double gain = peak > 0.0 ? sound.peak / peak : 0.0;
  size_t fade = sound.loop ? 0 : std::min(s.size() / 2, static_cast<size_t>(0.003 * kRate));
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    double edge = 1.0;
    if (i < fade) edge = static_cast<double>(i) / static_cast<double>(fade);
    if (s.size() - 1 - i < fade) edge = std::min(edge, static_cast<double>(s.size() - 1 - i) / static_cast<double>(fade));
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain * edge, -1.0, 1.0) * 32767.0));
  }
  return out;
}

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  PutTag(b, "RIFF");
  PutU32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, kRate);
  PutU32(b, kRate * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  PutTag(b, "data");
  PutU32(b, dataBytes);
  for (int16_t v : samples) PutU16(b, static_cast<uint16_t>(v));
  return b;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Same header, same length, every sample within one step: floating point may round a last
// bit differently on another compiler or C library.
bool SameSound(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  constexpr size_t kHeader = 44;
  if (a.size() != b.size() || a.size() < kHeader || std::memcmp(a.data(), b.data(), kHeader) != 0) return false;
  for (size_t i = kHeader; i + 1 < a.size(); i += 2) {
    int va = static_cast<int16_t>(a[i] | (a[i + 1] << 8));
    int vb = static_cast<int16_t>(b[i] | (b[i + 1] << 8));
    if (std::abs(va - vb) > 1) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: beamtown_soundgen [--check] DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[argc - 1];
  std::error_code ec;
  if (!check) std::filesystem::create_directories(dir, ec);
  int faults = 0;
  for (const Sound& sound : AllSounds()) {
    std::filesystem::path file = dir / (std::string(sound.name) + ".wav");
    std::vector<uint8_t> bytes = WavBytes(Render(sound));
    if (check) {
      if (!SameSound(ReadFile(file), bytes)) {
        std::fprintf(stderr, "%s differs from the synthesiser's output; run beamtown_soundgen %s\n", file.string().c_str(),
                     dir.string().c_str());
        ++faults;
      }
      continue;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      ++faults;
      continue;
    }
    std::printf("%s: %.2f s, %zu bytes\n", file.string().c_str(), static_cast<double>(bytes.size() - 44) / 2.0 / kRate,
                bytes.size());
  }
  if (check && faults == 0) std::printf("sounds up to date in %s\n", dir.string().c_str());
  return faults == 0 ? 0 : 1;
}
