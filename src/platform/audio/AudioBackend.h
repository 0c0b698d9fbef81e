// What the audio service needs of a sound output: load a clip's samples, start a one-shot,
// play music loops on a few tracks of their own, set the level of the whole mix, pause. Backends: NullAudioBackend (headless runs and
// tests) and SdlAudioBackend (SDL2_mixer).
#pragma once

#include <string>

namespace bt {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  /// Loads the clip's samples from `path` unless already loaded; false if it cannot.
  virtual bool Load(const std::string& clip, const std::string& path) = 0;
  /// Starts a loaded clip once at `gain` [limit: 0..1]; false if it could not start.
  virtual bool Play(const std::string& clip, float gain) = 0;
  /// Music tracks: each plays one loaded clip round and round until stopped or replaced.
  static constexpr int kLoopTracks = 2;
  /// Starts `clip` looping on `track` [limit: 0..kLoopTracks-1] at `gain` [limit: 0..1],
  /// replacing what the track played; false if the clip is not loaded.
  virtual bool PlayLoop(int track, const std::string& clip, float gain) = 0;
  virtual void SetLoopGain(int track, float gain) = 0;
  virtual void StopLoop(int track) = 0;
  /// Level of everything, playing sounds and loops included [limit: 0..1].
  virtual void SetMasterGain(float gain) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace bt
