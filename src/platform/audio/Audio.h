// The audio service: one-shot playback of clips from assets/sounds/, the mixer "MainAudio"
// with its exposed "MainVolume", the master listener volume (0 mutes everything, as while an
// advertisement plays) and pausing (the window pauses sound while it is out of focus).
// Headless runs keep the silent NullAudioBackend; the window opens the SDL2_mixer one.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace bt {

class Audio : public EngineService {
 public:
  static constexpr const char* kMainMixer = "MainAudio";

  explicit Audio(Engine& engine);
  ~Audio() override;

  /// Opens the SDL2_mixer output (once; later calls keep it); on failure keeps the silent
  /// backend and logs why.
  bool OpenDevice();
  /// Replaces the backend (the new one gets the current level and pause state).
  void UseBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *m_backend; }

  /// Plays a clip once at `volume` [limit: 0..1, clamped]; false if it cannot be loaded or
  /// started. A clip that cannot be loaded is logged once.
  bool PlayOneShot(const AudioClip& clip, float volume = 1.0f);
  /// The clip's file below the assets folder.
  static std::string ClipFile(const AudioClip& clip) { return "sounds/" + clip.Name + ".wav"; }

  /// Music loops play only where sound comes out: a window's device, or a test that asks.
  bool PlaysMusic() const { return m_playsMusic; }
  void EnableMusic(bool on) { m_playsMusic = on; }
  /// Starts `clip` looping on a music track (see AudioBackend) at `volume`; false without music
  /// or when the clip cannot be loaded (logged once).
  bool PlayLoop(int track, const AudioClip& clip, float volume);
  void SetLoopVolume(int track, float volume);
  void StopLoop(int track);

  /// The mixer of that name, or nullptr if there is none ("MainAudio" is the only one).
  AudioMixer* LoadMixer(const std::string& name);
  AudioMixer& MainMixer() { return m_mixer; }

  /// Master listener volume [limit: 0..1, clamped].
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return m_listenerVolume; }
  /// The level of the whole mix: "MainVolume" times the listener volume [limit: 0..1].
  float MasterGain() const { return m_mixer.MainGain() * m_listenerVolume; }

  void SetPaused(bool paused);
  bool Paused() const { return m_paused; }

 private:
  void ApplyMasterGain();
  /// Loads the clip on the backend once; false (logged once) if it cannot be.
  bool Loaded(const AudioClip& clip);

  std::unique_ptr<AudioBackend> m_backend;
  AudioMixer m_mixer;
  float m_listenerVolume = 1.0f;
  bool m_paused = false;
  bool m_playsMusic = false;
  std::set<std::string> m_reportedClips;  // failed to load on this backend: reported, not retried
  std::set<std::string> m_loadedClips;    // loaded on this backend: played without a path lookup
};

}  // namespace bt
