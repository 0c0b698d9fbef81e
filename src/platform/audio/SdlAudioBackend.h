// The audio backend of the window: SDL2_mixer on the default output device. Clips are WAV
// files decoded once into mixer chunks; each one-shot takes a free mixer channel with its own
// level, and the level of the whole mix is the mixer's master volume, so changing it also
// reaches sounds already playing. The first kLoopTracks channels are kept for the music loops.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace bt {

class SdlAudioBackend : public AudioBackend {
  struct OpenKey {
    explicit OpenKey() = default;
  };

 public:
  /// Opens the output device; nullptr (with `error` filled) if there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
  explicit SdlAudioBackend(OpenKey) {}
  ~SdlAudioBackend() override;

  const char* Name() const override { return "sdl2_mixer"; }
  bool Load(const std::string& clip, const std::string& path) override;
  bool Play(const std::string& clip, float gain) override;
  bool PlayLoop(int track, const std::string& clip, float gain) override;
  void SetLoopGain(int track, float gain) override;
  void StopLoop(int track) override;
  void SetMasterGain(float gain) override;
  void SetPaused(bool paused) override;

  // What the mixer really did, for diagnostics and tests.
  /// Clips decoded into mixer chunks.
  int LoadedChunkCount() const { return static_cast<int>(m_chunks.size()); }
  /// One-shots started on a mixer channel.
  int StartedCount() const { return m_started; }
  /// Channels playing right now.
  int PlayingChannelCount() const;
  /// What a music track plays (empty while stopped) and its level [limit: 0..1].
  const std::string& LoopClip(int track) const { return m_loopClips[static_cast<size_t>(track)]; }
  float LoopGain(int track) const { return m_loopGains[static_cast<size_t>(track)]; }
  bool LoopPlaying(int track) const;
  /// Largest sample magnitude the device was handed since the last reset [limit: 0..32767].
  int MixedPeak() const { return m_mixedPeak.load(); }
  /// Mix buffers the device has asked for since opening.
  uint64_t MixedBufferCount() const { return m_mixedBuffers.load(); }
  void ResetMixedPeak() { m_mixedPeak.store(0); }
  /// The device's sample rate [units: Hz].
  int Frequency() const { return m_frequency; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  static void PostMix(void* self, uint8_t* stream, int length);
  int FreeChannel() const;

  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
  std::array<std::string, kLoopTracks> m_loopClips;
  std::array<float, kLoopTracks> m_loopGains{};
  int m_channels = 0;
  int m_started = 0;
  int m_frequency = 0;
  bool m_sampleFormatS16 = false;
  bool m_paused = false;
  std::atomic<int> m_mixedPeak{0};
  std::atomic<uint64_t> m_mixedBuffers{0};
};

}  // namespace bt
