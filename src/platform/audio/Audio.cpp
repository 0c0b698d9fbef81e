/*
 * Plays clips through a replaceable backend, starting with the silent one so that there is always
 * something to call. A play request first passes through Loaded, which remembers successes and
 * failures by clip name, and then goes to the backend with a clamped level. The mixer's level and
 * the listener volume meet in ApplyMasterGain, which runs when either changes and when the backend
 * is replaced. Music calls also depend on a switch that opening the device turns on.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace bt {

Audio::Audio(Engine& engine)
    : EngineService(engine), m_backend(std::make_unique<NullAudioBackend>()), m_mixer(kMainMixer, [this] { ApplyMasterGain(); }) {}

Audio::~Audio() = default;

bool Audio::OpenDevice() {
  // A second output would share SDL_mixer's global state, and destroying the first would halt the
  // channels of the second. Returning here also leaves the music switch as the caller last set it.
  if (dynamic_cast<SdlAudioBackend*>(m_backend.get())) return true;  // SDL_mixer has one output
  std::string error;
  auto backend = SdlAudioBackend::Open(&error);
  if (!backend) {
    Log::Warning("audio: no sound output ({}); playing silently", error);
    return false;
  }
  Log::Info("audio: SDL2_mixer output at {} Hz", backend->Frequency());
  UseBackend(std::move(backend));
  m_playsMusic = true;
  return true;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  m_backend = std::move(backend);
  // Both sets describe the backend just replaced; a name kept in m_loadedClips would skip the load
  // that the new one needs.
  m_reportedClips.clear();
  m_loadedClips.clear();
  ApplyMasterGain();
  m_backend->SetPaused(m_paused);
}

bool Audio::Loaded(const AudioClip& clip) {
  if (!clip) return false;
  // A clip that failed to load is not looked for again on every play; a new backend retries.
  if (m_reportedClips.count(clip.Name)) return false;
  if (m_loadedClips.count(clip.Name)) return true;
  std::string file = ClipFile(clip);
  // The name is checked first, so a refused one reaches neither the path lookup nor the backend.
  if (!Assets::IsPlainName(clip.Name) || !m_backend->Load(clip.Name, GetEngine().Service<Assets>().Path(file))) {
    m_reportedClips.insert(clip.Name);
    Log::Error("audio: cannot load the clip \"{}\" from {} ({} backend)", clip.Name, file, m_backend->Name());
    return false;
  }
  m_loadedClips.insert(clip.Name);
  return true;
}

bool Audio::PlayOneShot(const AudioClip& clip, float volume) {
  // False can also come from a loaded clip, as when every SDL channel is busy; that is not logged.
  return Loaded(clip) && m_backend->Play(clip.Name, std::clamp(volume, 0.0f, 1.0f));
}

bool Audio::PlayLoop(int track, const AudioClip& clip, float volume) {
  // The music switch is tested first, so without music no clip is loaded or reported missing.
  return m_playsMusic && Loaded(clip) && m_backend->PlayLoop(track, clip.Name, std::clamp(volume, 0.0f, 1.0f));
}

void Audio::SetLoopVolume(int track, float volume) {
  if (m_playsMusic) m_backend->SetLoopGain(track, std::clamp(volume, 0.0f, 1.0f));
}

void Audio::StopLoop(int track) {
  if (m_playsMusic) m_backend->StopLoop(track);
}

AudioMixer* Audio::LoadMixer(const std::string& name) { return name == m_mixer.Name() ? &m_mixer : nullptr; }

void Audio::SetListenerVolume(float volume) {
  m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMasterGain();
}

void Audio::SetPaused(bool paused) {
  m_paused = paused;
  m_backend->SetPaused(paused);
}

void Audio::ApplyMasterGain() {
  // For example, a mixer gain of 0.5 and a listener volume of 0.5 give the backend 0.25.
  if (m_backend) m_backend->SetMasterGain(MasterGain());
}

}  // namespace bt
