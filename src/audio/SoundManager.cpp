/*
 * Turns sound names and clips into one-shot plays. A play request first resolves its clip and
 * volume against the database loaded in OnCreate, then ends in Play, which hands both to the
 * effects source. Delayed requests wait in a routine and then re-enter the immediate overloads, so
 * their lookup happens when the sound is due. The sound switch stays out of these paths: it acts
 * on the mixer's volume alone.
 */
#include "audio/SoundManager.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/Settings.h"
#include "core/SingleInstance.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

void SoundManager::OnCreate() {
  // When the claim fails nothing below runs: this instance keeps a null mixer, database and
  // source, which the later methods check for.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Behaviour)) return;
  bt::Engine& engine = GetEngine();
  _audioMixer = engine.Service<bt::Audio>().LoadMixer(bt::Audio::kMainMixer);
  DataFaults faults;
  _soundsDatabase = Sounds_Database::Load(engine.Service<bt::Assets>(), faults);
  for (const std::string& line : faults.Lines()) bt::Log::Error("{}", line);
  bt::Entity* sfx = _sfx ? _sfx.Get() : &GetEntity();
  bt::AudioSource* source = sfx->GetBehaviour<bt::AudioSource>();
  _SFXAudioSource = source ? source : sfx->AddBehaviour<bt::AudioSource>();
}

void SoundManager::OnStart() {
  // Applied once by hand so that the mixer matches the setting before the first UI update arrives.
  ChangeSound();
  if (auto* hub = EventManager::Instance()) hub->OnUpdateUIAction.Subscribe(this, &SoundManager::ChangeSound);
}

void SoundManager::OnDestroy() {
  // An instance that lost the claim must not clear the pointer to the one in use.
  if (s_instance != this) return;
  if (auto* hub = EventManager::Instance()) hub->OnUpdateUIAction.Unsubscribe(this, &SoundManager::ChangeSound);
  s_instance = nullptr;
}

void SoundManager::ChangeSound() {
  if (!_audioMixer) return;
  // Without a player state the switch reads as its default: on.
  auto* settings = Orbitra::Settings::Instance();
  bool soundOn = settings == nullptr || settings->Sound();
  _audioMixer->SetFloat(bt::AudioMixer::kMainVolume, soundOn ? kSoundOnDb : kSoundOffDb);
}

float SoundManager::DistanceFactor(bt::Vector3 target, bt::Vector3 camera) {
  float dx = target.x - camera.x;
  float dz = target.z - camera.z;
  // For example, dx 15 and dz 20 give a distance of 25 and so a factor of 10 / 25 = 0.4.
  float distance = std::sqrt(dx * dx + dz * dz);
  if (distance <= kFullVolumeDistance) return 1.0f;  // also at 0, where 10 / d has no value
  return kFullVolumeDistance / distance;
}

float SoundManager::DistanceFactorOf(const bt::Entity& target) const {
  bt::Camera* camera = bt::Camera::Main(GetScene());
  if (!camera) return 1.0f;
  return DistanceFactor(target.Position(), camera->GetEntity().Position());
}

const bt::AudioClip* SoundManager::ClipOf(const std::string& name) {
  const bt::AudioClip* clip = _soundsDatabase ? _soundsDatabase->GetClipByName(name) : nullptr;
  // insert().second is true only the first time a name goes in, so a missing sound asked for every
  // frame logs one line.
  if (!clip && m_reportedNames.insert(name).second)
    bt::Log::Error("SoundManager: no sound named \"{}\" in {}; nothing played", name, Sounds_Database::kResource);
  return clip;
}

bool SoundManager::VolumeOf(const bt::AudioClip& clip, float& volume) {
  auto found = _soundsDatabase ? _soundsDatabase->GetVolumeByClip(clip) : std::nullopt;
  if (!found) {
    // The prefix keeps clips apart from sound names in the shared set; a reported name does not
    // silence the report of a clip called the same.
    if (m_reportedNames.insert("clip:" + clip.Name).second)
      bt::Log::Error("SoundManager: no entry holds the clip \"{}\" in {}; nothing played", clip.Name,
                     Sounds_Database::kResource);
    return false;
  }
  volume = *found;
  return true;
}

void SoundManager::Play(const bt::AudioClip* clip, float volume) {
  if (clip && _SFXAudioSource) _SFXAudioSource->PlayOneShot(*clip, volume);
}

void SoundManager::PlaySFX(const std::string& name) {
  // A non-null clip implies a loaded database, hence no second check before the volume lookup.
  if (const bt::AudioClip* clip = ClipOf(name)) Play(clip, _soundsDatabase->GetVolumeByName(name).value_or(1.0f));
}

void SoundManager::PlaySFX(const bt::AudioClip& clip) {
  float volume = 1.0f;
  if (VolumeOf(clip, volume)) Play(&clip, volume);
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle during the wait.
bt::Routine SoundManager::PlayLater(float delay, std::function<void()> play) {
  co_await bt::WaitSeconds{delay};
  play();
}

void SoundManager::PlaySFX(float delay, const std::string& name) {
  // The name is copied for the same reason, and an unknown one is reported only once the delay is
  // over.
  StartRoutine(PlayLater(delay, [this, name] { PlaySFX(name); }));
}

void SoundManager::PlaySFX(float delay, const bt::AudioClip& clip) {
  StartRoutine(PlayLater(delay, [this, clip] { PlaySFX(clip); }));
}

void SoundManager::PlaySFXByDistance(const bt::Entity& targetForDistance, const std::string& name) {
  // The distance is measured once, at the call: an entry volume of 0.8 at 20 units plays at 0.8 *
  // 0.5 = 0.4.
  if (const bt::AudioClip* clip = ClipOf(name))
    Play(clip, _soundsDatabase->GetVolumeByName(name).value_or(1.0f) * DistanceFactorOf(targetForDistance));
}

void SoundManager::PlaySFXByDistance(const bt::Entity& targetForDistance, const bt::AudioClip& clip) {
  float volume = 1.0f;
  if (VolumeOf(clip, volume)) Play(&clip, volume * DistanceFactorOf(targetForDistance));
}
