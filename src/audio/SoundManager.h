// The one sound-effect player of the game: callers name a sound, the manager looks its clip and
// volume up in "Sounds Database" and plays it once on the effects source, now, after a delay of
// game time, or scaled by the distance from the main camera. The player's sound switch sets the
// mixer's "MainVolume" to 0 dB or -80 dB each time the hub's UI update fires.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "data/Sounds_Database.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bt {
class AudioMixer;
class AudioSource;
class Entity;
}  // namespace bt

class SoundManager : public bt::Behaviour {
 public:
  /// Sounds within this horizontal distance of the camera play at full volume [units: world units].
  static constexpr float kFullVolumeDistance = 10.0f;
  static constexpr float kSoundOnDb = 0.0f;
  static constexpr float kSoundOffDb = -80.0f;

  /// The one manager, or nullptr before it exists.
  static SoundManager* Instance() { return s_instance; }

  /// Authored: the entity carrying the effects source (this entity when none).
  bt::Ref<bt::Entity> _sfx;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void PlaySFX(const std::string& name);
  void PlaySFX(const bt::AudioClip& clip);
  /// Plays after `delay` seconds of game (scaled) time.
  void PlaySFX(float delay, const std::string& name);
  void PlaySFX(float delay, const bt::AudioClip& clip);
  /// Plays at the entry's volume times DistanceFactor of the target.
  void PlaySFXByDistance(const bt::Entity& targetForDistance, const std::string& name);
  void PlaySFXByDistance(const bt::Entity& targetForDistance, const bt::AudioClip& clip);

  /// Applies the sound setting to the mixer ("MainVolume" 0 dB on, -80 dB off).
  void ChangeSound();

  /// min(10 / d, 1) with d the distance between the two points ignoring height.
  static float DistanceFactor(bt::Vector3 target, bt::Vector3 camera);
  /// The factor for a target against the scene's main camera (1 when there is no camera).
  float DistanceFactorOf(const bt::Entity& target) const;

  const Sounds_Database* SoundsDatabase() const { return _soundsDatabase.get(); }

 private:
  void Play(const bt::AudioClip* clip, float volume);
  /// The entry for a name; logs a missing name once.
  const bt::AudioClip* ClipOf(const std::string& name);
  /// The entry volume for a clip; logs a clip without an entry once.
  bool VolumeOf(const bt::AudioClip& clip, float& volume);
  bt::Routine PlayLater(float delay, std::function<void()> play);

  bt::AudioMixer* _audioMixer = nullptr;
  bt::Ref<bt::AudioSource> _SFXAudioSource;
  std::unique_ptr<Sounds_Database> _soundsDatabase;
  std::set<std::string> m_reportedNames;

  static inline SoundManager* s_instance = nullptr;
};
