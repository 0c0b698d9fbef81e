// The sound effects of the game ("Sounds Database"): the name code asks for, the clip it
// plays and the clip's play volume. Loaded from assets/data/Sounds Database.json; every clip
// must have its file in assets/sounds/, and every sound the game's code asks for must be listed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "platform/audio/AudioClip.h"

/// One sound.
struct Sounds {
  std::string Name;
  bt::AudioClip Clip;
  float Volume = 1.0f;  // [limit: 0..1]
};

class Sounds_Database {
 public:
  static constexpr const char* kResource = "Sounds Database";

  std::vector<::Sounds> Sounds;

  static std::unique_ptr<Sounds_Database> Load(const bt::Assets& assets, DataFaults& faults);
  /// The names the game's code plays; each must be an entry.
  static const std::vector<std::string>& GameSoundNames();

  /// The clip of the first entry named `name`, or nullptr.
  const bt::AudioClip* GetClipByName(const std::string& name) const;
  /// The volume of the first entry named `name`, or nothing.
  std::optional<float> GetVolumeByName(const std::string& name) const;
  /// The volume of the first entry holding `clip`, or nothing.
  std::optional<float> GetVolumeByClip(const bt::AudioClip& clip) const;

 private:
  const ::Sounds* FindByName(const std::string& name) const;
};
