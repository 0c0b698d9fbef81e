/*
 * Turns questions and changes about the player's progress into reads and writes of CustomPrefs.
 * OnCreate claims the instance slot, subscribes to OnUFOOpened, writes the first-start defaults if
 * they are due and then loads the saved skin flags. From then on the IsOpen flags in AllPlates are
 * the working copy: SkinOpened leads to SaveSkins, which gathers them into a Save and stores its
 * JSON. One group index, 0 to 2, ties together kSaveMembers, SaveList and AllPlates->AllUfos, so
 * their orders have to agree.
 */
#include "core/Settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameAnalytics.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/SingleInstance.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace Orbitra {

using Ravelin::CustomPrefs;

namespace {

// These names are part of the stored format: after a rename, FromJson rejects texts saved under
// the old name.
const char* const kSaveMembers[3] = {"OpenedStandartSkins", "OpenedInChestSkins", "OpenedRanksSkins"};

// The pointer leads into `save`, so it is valid only as long as that object; `i` must be below 3.
std::vector<bool>* SaveList(Save& save, size_t i) {
  std::vector<bool>* lists[3] = {&save.OpenedStandartSkins, &save.OpenedInChestSkins, &save.OpenedRanksSkins};
  return lists[i];
}

void RaiseUpdateUI() {
  if (EventManager* hub = EventManager::Instance()) hub->OnUpdateUIAction.Raise();
}

}  // namespace

std::string Save::ToJson() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // SaveList takes a non-const Save, so a const method has to hand it a copy.
  Save copy = *this;
  for (size_t i = 0; i < 3; ++i) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool flag : *SaveList(copy, i)) list.push_back(flag);
    doc[kSaveMembers[i]] = std::move(list);
  }
  return doc.dump();
}

bool Save::FromJson(const std::string& text, Save* out) {
  // With exceptions switched off, malformed text gives a discarded value, which the next line
  // turns into false.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // Filled locally and moved out at the end, so a fault halfway through leaves `*out` untouched.
  Save save;
  for (size_t i = 0; i < 3; ++i) {
    auto it = doc.find(kSaveMembers[i]);
    if (it == doc.end() || !it->is_array()) return false;
    for (const auto& flag : *it) {
      if (!flag.is_boolean()) return false;
      SaveList(save, i)->push_back(flag.get<bool>());
    }
  }
  *out = std::move(save);
  return true;
}

void Settings::OnCreate() {
  // A duplicate leaves here, before it can subscribe and have each opened skin reported twice.
  if (!SingleInstance::Claim(s_instance, *this, SingleInstance::Remove::Entity)) return;
  StoreItemsDatabase::OnUFOOpened.Subscribe(this, &Settings::SkinOpened);
  if (AllPlates) AllPlates->SetBaseValues();
  // The defaults are written before the flag, so that a run stopped in between writes them
  // again instead of starting with no skin opened.
  if (CustomPrefs::Get(PrefKeys::FirstStart) == 0) {
    FirstStartSave();
    CustomPrefs::Set(PrefKeys::FirstStart, 1);
  }
  // Comes after the defaults, so a first run loads the flags it has just written.
  LoadSkins();
}

void Settings::OnStart() {
  if (AllPlates) AllPlates->SetBaseValues();
}

void Settings::OnDestroy() {
  // A duplicate turned away by Claim must not empty the slot that the first instance holds.
  if (s_instance != this) return;
  StoreItemsDatabase::OnUFOOpened.Unsubscribe(this, &Settings::SkinOpened);
  s_instance = nullptr;
}

void Settings::SkinOpened(const std::string& name, const std::string& unlock) {
  if (GameAnalytics* analytics = GameAnalytics::Instance()) analytics->SendSkinUnlock(name, unlock);
  // Saves the whole catalogue from its IsOpen flags; `name` takes no part, so the skin's flag must
  // already be set when the event is raised.
  SaveSkins();
}

void Settings::FirstStartSave() {
  // The order matters: the group count is checked before group 0 is indexed, and its first skin is
  // used below.
  if (!AllPlates || AllPlates->AllUfos.size() < 3 || AllPlates->AllUfos[0].StoreUfos.empty()) {
    bt::Log::Error("Settings: the skin catalogue needs three groups and a starter skin; no skins saved");
  } else {
    Save save;
    for (size_t i = 0; i < 3; ++i) SaveList(save, i)->assign(AllPlates->AllUfos[i].StoreUfos.size(), false);
    save.OpenedStandartSkins[0] = true;
    CustomPrefs::Set(PrefKeys::SelectedUFO, AllPlates->AllUfos[0].StoreUfos[0].Name);
    CustomPrefs::Set(PrefKeys::SavedSkins, save.ToJson());
  }
  // Written even when the catalogue was rejected above, since these values do not depend on it.
  CustomPrefs::Set(PrefKeys::Sound, 1);
  CustomPrefs::Set(PrefKeys::Vibration, 1);
  CustomPrefs::Set(PrefKeys::Keys, 0);
}

// Rebuilds the text from the current flags. With an incomplete catalogue it returns early, so the
// text stored before stays as it was.
void Settings::SaveSkins() {
  if (!AllPlates || AllPlates->AllUfos.size() < 3) {
    bt::Log::Error("Settings: the skin catalogue needs three groups; skins not saved");
    return;
  }
  Save save;
  for (size_t i = 0; i < 3; ++i)
    for (const StoreUFO& skin : AllPlates->AllUfos[i].StoreUfos) SaveList(save, i)->push_back(skin.IsOpen);
  CustomPrefs::Set(PrefKeys::SavedSkins, save.ToJson());
}

void Settings::LoadSkins() {
  if (!AllPlates) return;
  std::string text = CustomPrefs::Get(PrefKeys::SavedSkins);
  Save save;
  if (!Save::FromJson(text, &save)) {
    bt::Log::Error("Settings: \"SavedSkins\" does not hold the opened skins; the catalogue's flags stay");
  } else {
    // A skin added to the catalogue after the flags were saved keeps its authored flag.
    for (size_t i = 0; i < 3 && i < AllPlates->AllUfos.size(); ++i) {
      std::vector<StoreUFO>& skins = AllPlates->AllUfos[i].StoreUfos;
      const std::vector<bool>& flags = *SaveList(save, i);
      // Flags and skins are paired by position, not by name, so reordering a group would move
      // opened flags to other skins. With flags [true, false] and three skins, the third is left
      // alone.
      for (size_t j = 0; j < skins.size() && j < flags.size(); ++j) skins[j].IsOpen = flags[j];
    }
  }
  // The starter skin is never locked: a damaged, empty or short save would otherwise leave the
  // player without a skin and make the next one free.
  if (!AllPlates->AllUfos.empty() && !AllPlates->AllUfos[0].StoreUfos.empty())
    AllPlates->AllUfos[0].StoreUfos[0].IsOpen = true;
}

// A switch that was never stored is on, and this first question writes that 1 to the store.
bool Settings::Switch(const PrefKeys::IntKey& key) {
  if (CustomPrefs::Has(key)) return CustomPrefs::Get(key) != 0;
  CustomPrefs::Set(key, 1);
  return true;
}

void Settings::Toggle(const PrefKeys::IntKey& key) {
  // A switch never asked counts as off here and turns on; Switch() writes it on first asking.
  CustomPrefs::Set(key, CustomPrefs::Get(key, 0) == 0 ? 1 : 0);
  RaiseUpdateUI();
}

bool Settings::Sound() { return Switch(PrefKeys::Sound); }
void Settings::ChangeSound() { Toggle(PrefKeys::Sound); }
bool Settings::Vibration() { return Switch(PrefKeys::Vibration); }
void Settings::ChangeVibration() { Toggle(PrefKeys::Vibration); }

int Settings::Gems() { return CustomPrefs::Get(PrefKeys::Gems); }
// `count` is a change, not a new balance: with 50 stored, -20 leaves 30. The sum stops at the
// limits of int instead of wrapping.
void Settings::Gems(int count) { CustomPrefs::Set(PrefKeys::Gems, bt::Mathf::SaturatingAdd(Gems(), count)); }

int Settings::Keys() { return CustomPrefs::Get(PrefKeys::Keys); }

// Adds to the stored keys. With 2 stored, adding 1 reaches kKeysForChest, so HasKey is set and 0
// is stored; with 1 stored, the total of 2 is simply kept.
void Settings::Keys(int count) {
  int total = bt::Mathf::SaturatingAdd(count, CustomPrefs::Get(PrefKeys::Keys));
  if (total >= kKeysForChest) {
    HasKey = true;
    total = 0;
  }
  CustomPrefs::Set(PrefKeys::Keys, total);
}

// Not a plain getter: each call counts one more start, so call it once per start. CanShowMenuUI
// reads the same value without changing it.
int Settings::LevelStarts() {
  int starts = bt::Mathf::SaturatingAdd(CustomPrefs::Get(PrefKeys::LevelStarts), 1);
  CustomPrefs::Set(PrefKeys::LevelStarts, starts);
  bt::Log::Info("Level starts is: {}", starts);
  return starts;
}

bool Settings::CanShowMenuUI() { return CustomPrefs::Get(PrefKeys::LevelStarts) > 0; }

bool Settings::CanShowRandomBoostButton() {
  GameManager* manager = GameManager::Instance();
  // Without a manager or its ranks database the required rank falls back to 0.
  int unlockRank = manager && manager->RanksDatabase ? manager->RanksDatabase->RankForUnlockBoostButton() : 0;
  if (CustomPrefs::Get(PrefKeys::PlayerLevel) < unlockRank) return false;
  GameController* round = GameController::Instance();
  // With no round controller there is no booster to look for, so the rank alone decides.
  if (!round) return true;
  return !round->SpawnedPlayerBooster;
}

// Asking uses up the answer: the first call on an unset key stores 1 and returns true, later ones
// return false until the key is reset to 0.
bool Settings::OneShot(const PrefKeys::IntKey& key) {
  if (CustomPrefs::Get(key) != 0) return false;
  CustomPrefs::Set(key, 1);
  return true;
}

bool Settings::CanShowRateUs() { return OneShot(PrefKeys::CanShowRateUs); }
bool Settings::CanShowTournamentPanel() { return OneShot(PrefKeys::CanShowTournament); }

void Settings::ResetTournament() {
  CustomPrefs::Set(PrefKeys::TournamentState, 0);
  CustomPrefs::Set(PrefKeys::TournamentProgress, 0);
}

int Settings::TournamentProgress() { return CustomPrefs::Get(PrefKeys::TournamentProgress); }
int Settings::TournamentState() { return CustomPrefs::Get(PrefKeys::TournamentState); }

// A win raises the progress, and the fifth sets state 3. A loss leaves the progress alone and
// picks the state from it: 2 wins give state 1, 3 wins give state 2.
void Settings::TournamentProgress(bool isWin) {
  int progress = TournamentProgress();
  if (isWin) {
    int next = bt::Mathf::SaturatingAdd(progress, 1);
    CustomPrefs::Set(PrefKeys::TournamentProgress, next);
    if (next >= 5) TournamentState(3);
  } else {
    TournamentState(progress <= 2 ? 1 : 2);
  }
}

// Values outside 0 to 4 are pulled to the nearer end, so 7 is stored as 4.
void Settings::TournamentState(int state) { CustomPrefs::Set(PrefKeys::TournamentState, std::clamp(state, 0, 4)); }

}  // namespace Orbitra
