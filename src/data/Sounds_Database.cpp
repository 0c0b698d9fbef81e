/*
 * Loads the sound table and finds clips and volumes by name or by clip. Load checks each entry on
 * its own, then that names are unique and that the names in GameSoundNames are all present, and
 * returns nullptr if any of this added a fault. The lookups are linear searches from the front and
 * report an unknown sound by an empty result.
 */
#include "data/Sounds_Database.h"

#include <set>

#include "data/DataAsset.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"

// A sound the code starts to play under a new name belongs in this list, or its absence from the
// JSON goes unnoticed at load.
const std::vector<std::string>& Sounds_Database::GameSoundNames() {
  static const std::vector<std::string> names = {
      "Abduction_0", "Abduction_1", "Abduction_2", "Abduction_3", "Abduction_4", "Buster_Speed", "Buster_Grow",
      "Buster_Destroy_Laser", "Grow", "XP_UP", "Buy", "StartGame", "ReloadScene",
  };
  return names;
}

std::unique_ptr<Sounds_Database> Sounds_Database::Load(const bt::Assets& assets, DataFaults& faults) {
  size_t faultsBefore = faults.Lines().size();
  nlohmann::json root = DataReader::Load(assets, kResource, faults);
  if (root.is_null()) return nullptr;
  DataReader reader(root, DataReader::FileOf(kResource), "", faults);
  auto database = std::make_unique<Sounds_Database>();
  std::set<std::string> names;
  for (const DataReader& entry : reader.Array("Sounds", 1)) {
    ::Sounds sound;
    sound.Name = entry.String("Name");
    sound.Clip.Name = entry.String("Clip");
    sound.Volume = entry.OptionalFloat("Volume", 1.0f);
    // Guarded by Has so that an absent key is not also reported as an empty one.
    if (entry.Has("Name") && sound.Name.empty()) entry.Fail("must not be empty", "Name");
    if (entry.Has("Clip") && !sound.Clip) entry.Fail("must not be empty", "Clip");
    if (sound.Volume < 0.0f || sound.Volume > 1.0f) entry.Fail("must be within 0..1", "Volume");
    // The order counts: the name must be present and plain before a file path is built from it and
    // looked up.
    if (sound.Clip && DataAsset::PlainName(entry, "Clip", sound.Clip.Name) &&
        !assets.Exists(bt::Audio::ClipFile(sound.Clip)))
      entry.Fail("no file " + bt::Audio::ClipFile(sound.Clip), "Clip");
    // insert reports false for a name already in the set. Duplicates are refused because
    // FindByName would never reach the later entry.
    if (!sound.Name.empty() && !names.insert(sound.Name).second)
      entry.Fail("\"" + sound.Name + "\" is already an earlier entry's name", "Name");
    database->Sounds.push_back(std::move(sound));
  }
  for (const std::string& name : GameSoundNames())
    if (!names.count(name)) reader.Fail("no entry named \"" + name + "\", which the game plays", "Sounds");
  if (faults.Lines().size() != faultsBefore) return nullptr;
  return database;
}

// The pointer refers into Sounds, so it does not outlive the database or a change to that list.
const ::Sounds* Sounds_Database::FindByName(const std::string& name) const {
  for (const ::Sounds& sound : Sounds)
    if (sound.Name == name) return &sound;
  return nullptr;
}

const bt::AudioClip* Sounds_Database::GetClipByName(const std::string& name) const {
  const ::Sounds* sound = FindByName(name);
  return sound ? &sound->Clip : nullptr;
}

std::optional<float> Sounds_Database::GetVolumeByName(const std::string& name) const {
  const ::Sounds* sound = FindByName(name);
  if (!sound) return std::nullopt;
  return sound->Volume;
}

// Entries may share a clip with different volumes; the earliest entry decides.
std::optional<float> Sounds_Database::GetVolumeByClip(const bt::AudioClip& clip) const {
  for (const ::Sounds& sound : Sounds)
    if (sound.Clip == clip) return sound.Volume;
  return std::nullopt;
}
