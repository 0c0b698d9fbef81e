#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bt {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;  // samples per mix buffer: ~23 ms of latency
constexpr int kChannels = 24;     // one-shots that can overlap

// The sound libraries below SDL (ALSA among them) write their own lines to standard error while
// a device is looked for; the caller's one line says what matters, so they are dropped.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    m_saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int m_saved = -1;
};

int ToMixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
    if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto backend = std::make_unique<SdlAudioBackend>(OpenKey{});
  backend->m_channels = Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kLoopTracks);  // one-shots never take a music track's channel
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&backend->m_frequency, &format, &channels);
  backend->m_sampleFormatS16 = format == AUDIO_S16SYS;
  Mix_SetPostMix(&SdlAudioBackend::PostMix, backend.get());
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  m_chunks.clear();  // chunks are freed before the device closes
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on SDL's audio thread, after the mixer has mixed every channel into `stream`.
void SdlAudioBackend::PostMix(void* self, uint8_t* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->m_mixedBuffers.fetch_add(1);
  if (!backend->m_sampleFormatS16) return;
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  int peak = 0;
  for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  int previous = backend->m_mixedPeak.load();
  while (peak > previous && !backend->m_mixedPeak.compare_exchange_weak(previous, peak)) {
  }
}

bool SdlAudioBackend::Load(const std::string& clip, const std::string& path) {
  if (m_chunks.count(clip)) return true;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return false;
  // SDL_mixer keeps the whole buffer it converted the sound in, sized for the worst case of the
  // format change (16 times a mono 22 kHz file's bytes, 4 times the samples it ends with): give
  // back what lies past the samples. The chunk is not playing yet.
  if (chunk->allocated && chunk->alen > 0)
    if (void* tight = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(tight);
  m_chunks.emplace(clip, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
  return true;
}

int SdlAudioBackend::FreeChannel() const {
  for (int channel = kLoopTracks; channel < m_channels; ++channel)
    if (!Mix_Playing(channel)) return channel;
  return -1;
}

bool SdlAudioBackend::Play(const std::string& clip, float gain) {
  auto found = m_chunks.find(clip);
  if (found == m_chunks.end()) return false;
  int channel = FreeChannel();
  if (channel < 0) return false;  // every channel busy: the one-shot is dropped
  // The level is set before the start so the first mixed buffer already has it; while paused
  // the channel starts silent, so nothing leaks out before its pause takes hold.
  Mix_Volume(channel, m_paused ? 0 : ToMixVolume(gain));
  if (Mix_PlayChannel(channel, found->second.get(), 0) < 0) return false;
  if (m_paused) {
    Mix_Pause(channel);
    Mix_Volume(channel, ToMixVolume(gain));
  }
  ++m_started;
  return true;
}

bool SdlAudioBackend::PlayLoop(int track, const std::string& clip, float gain) {
  auto found = m_chunks.find(clip);
  if (track < 0 || track >= kLoopTracks || track >= m_channels || found == m_chunks.end()) return false;
  Mix_HaltChannel(track);
  Mix_Volume(track, ToMixVolume(gain));
  if (Mix_PlayChannel(track, found->second.get(), -1) < 0) return false;
  if (m_paused) Mix_Pause(track);
  m_loopClips[static_cast<size_t>(track)] = clip;
  m_loopGains[static_cast<size_t>(track)] = gain;
  return true;
}

void SdlAudioBackend::SetLoopGain(int track, float gain) {
  if (track < 0 || track >= kLoopTracks) return;
  Mix_Volume(track, ToMixVolume(gain));
  m_loopGains[static_cast<size_t>(track)] = gain;
}

void SdlAudioBackend::StopLoop(int track) {
  if (track < 0 || track >= kLoopTracks) return;
  Mix_HaltChannel(track);
  m_loopClips[static_cast<size_t>(track)].clear();
  m_loopGains[static_cast<size_t>(track)] = 0.0f;
}

bool SdlAudioBackend::LoopPlaying(int track) const { return track >= 0 && track < kLoopTracks && Mix_Playing(track) != 0; }

void SdlAudioBackend::SetMasterGain(float gain) { Mix_MasterVolume(ToMixVolume(gain)); }

void SdlAudioBackend::SetPaused(bool paused) {
  m_paused = paused;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int SdlAudioBackend::PlayingChannelCount() const { return Mix_Playing(-1); }

}  // namespace bt
