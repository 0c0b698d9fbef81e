/*
 * Stores the player's options, balances, unlocked skins and tournament standing in CustomPrefs,
 * and answers which offers may be shown. OnCreate writes the first-run defaults if needed and then
 * copies the saved skin flags into the catalogue AllPlates; SaveSkins goes the other way. The
 * remaining methods read and write the prefs directly, so their values outlast the object. Several
 * getters also write, so calling them has an effect.
 */
#include "core/Settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CustomPrefs.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "data/StoreItemsDatabase.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace Orbitra {

using Ravelin::CustomPrefs;

namespace {

// The order is shared by SaveList and the catalogue's first three groups; changing it in one place
// would assign flags to the wrong group.
const char* const kSaveMembers[3] = {"OpenedStandartSkins", "OpenedInChestSkins", "OpenedRanksSkins"};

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
  // SaveList needs a mutable Save, so this const method works on a copy.
  Save copy = *this;
  for (size_t i = 0; i < 3; ++i) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (bool flag : *SaveList(copy, i)) list.push_back(flag);
    doc[kSaveMembers[i]] = std::move(list);
  }
  return doc.dump();
}

// The flags are collected in a local Save, so on malformed text, a missing list or a non-boolean
// entry `out` stays untouched.
bool Save::FromJson(const std::string& text, Save* out) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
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
  if (s_instance && s_instance != this) {
    GetScene().Destroy(&GetEntity());
    return;
  }
  s_instance = this;
  if (AllPlates) AllPlates->SetBaseValues();
  // The defaults are written before the flag, so that a run stopped in between writes them
  // again instead of starting with no skin opened.
  if (CustomPrefs::GetInt("FirstStart", 0) == 0) {
    FirstStartSave();
    CustomPrefs::SetInt("FirstStart", 1);
  }
  LoadSkins();
}

void Settings::OnStart() {
  if (AllPlates) AllPlates->SetBaseValues();
}

void Settings::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void Settings::FirstStartSave() {
  if (!AllPlates || AllPlates->AllUfos.size() < 3 || AllPlates->AllUfos[0].StoreUfos.empty()) {
    bt::Log::Error("Settings: the skin catalogue needs three groups and a starter skin; no skins saved");
  } else {
    Save save;
    // One flag per skin, all closed: groups of 3, 2 and 1 skins give lists of those lengths, and
    // the next line opens the very first.
    for (size_t i = 0; i < 3; ++i) SaveList(save, i)->assign(AllPlates->AllUfos[i].StoreUfos.size(), false);
    save.OpenedStandartSkins[0] = true;
    CustomPrefs::SetString("SelectedUFO", AllPlates->AllUfos[0].StoreUfos[0].Name);
    CustomPrefs::SetString("SavedSkins", save.ToJson());
  }
  CustomPrefs::SetInt("Sound", 1);
  CustomPrefs::SetInt("Vibration", 1);
  CustomPrefs::SetInt("Keys", 0);
}

void Settings::SaveSkins() {
  if (!AllPlates || AllPlates->AllUfos.size() < 3) {
    bt::Log::Error("Settings: the skin catalogue needs three groups; skins not saved");
    return;
  }
  Save save;
  for (size_t i = 0; i < 3; ++i)
    for (const StoreUFO& skin : AllPlates->AllUfos[i].StoreUfos) SaveList(save, i)->push_back(skin.IsOpen);
  CustomPrefs::SetString("SavedSkins", save.ToJson());
}

void Settings::LoadSkins() {
  if (!AllPlates) return;
  std::string text = CustomPrefs::GetString("SavedSkins");
  Save save;
  if (!Save::FromJson(text, &save)) {
    bt::Log::Error("Settings: \"SavedSkins\" does not hold the opened skins; the catalogue's flags stay");
  } else {
    // A skin added to the catalogue after the flags were saved keeps its authored flag.
    for (size_t i = 0; i < 3 && i < AllPlates->AllUfos.size(); ++i) {
      std::vector<StoreUFO>& skins = AllPlates->AllUfos[i].StoreUfos;
      const std::vector<bool>& flags = *SaveList(save, i);
      // Flags are matched by position, so reordering skins within a group would shift what the
      // player has opened. Surplus flags are ignored.
      for (size_t j = 0; j < skins.size() && j < flags.size(); ++j) skins[j].IsOpen = flags[j];
    }
  }
  // The starter skin is never locked: a damaged, empty or short save would otherwise leave the
  // player without a skin and make the next one free.
  if (!AllPlates->AllUfos.empty() && !AllPlates->AllUfos[0].StoreUfos.empty())
    AllPlates->AllUfos[0].StoreUfos[0].IsOpen = true;
}

// The first read of a missing switch stores it as on, so a Toggle after it turns it off.
bool Settings::Switch(const std::string& key) {
  if (CustomPrefs::HasKey(key)) return CustomPrefs::GetInt(key) != 0;
  CustomPrefs::SetInt(key, 1);
  return true;
}

void Settings::Toggle(const std::string& key) {
  CustomPrefs::SetInt(key, CustomPrefs::GetInt(key) == 0 ? 1 : 0);
  RaiseUpdateUI();
}

bool Settings::Sound() { return Switch("Sound"); }
void Settings::ChangeSound() { Toggle("Sound"); }
bool Settings::Vibration() { return Switch("Vibration"); }
void Settings::ChangeVibration() { Toggle("Vibration"); }

int Settings::Gems() { return CustomPrefs::GetInt("Gems", 0); }
// `count` is a change, not a new balance: 50 held and 20 passed store 70.
void Settings::Gems(int count) { CustomPrefs::SetInt("Gems", bt::Mathf::SaturatingAdd(Gems(), count)); }

int Settings::Keys() { return CustomPrefs::GetInt("Keys", 1); }

// Adds to the stored keys; the third one sets HasKey and restarts the count. With 2 stored, adding
// 1 or 2 both leave 0, as the surplus is dropped.
void Settings::Keys(int count) {
  int total = bt::Mathf::SaturatingAdd(count, CustomPrefs::GetInt("Keys", 1));
  if (total >= 3) {
    HasKey = true;
    total = 0;
  }
  CustomPrefs::SetInt("Keys", total);
}

// Each call counts a start, so it should be called once per level; CanShowMenuUI reads the same
// counter without raising it.
int Settings::LevelStarts() {
  int starts = bt::Mathf::SaturatingAdd(CustomPrefs::GetInt("LevelStarts", 0), 1);
  CustomPrefs::SetInt("LevelStarts", starts);
  bt::Log::Info("Level starts is: {}", starts);
  return starts;
}

bool Settings::CanShowMenuUI() { return CustomPrefs::GetInt("LevelStarts", 0) > 0; }

bool Settings::CanShowRandomBoostButton() {
  GameManager* manager = GameManager::Instance();
  // Without a manager or ladder the required rank is 0. The level compared with it is the stored
  // one, not the manager's live value.
  int unlockRank = manager && manager->RanksDatabase ? manager->RanksDatabase->RankForUnlockBoostButton() : 0;
  if (CustomPrefs::GetInt("PlayerLevel") < unlockRank) return false;
  GameController* round = GameController::Instance();
  if (!round) return true;
  // Once the menu's booster has been spawned in this round, the button is no longer offered.
  return !round->SpawnedPlayerBooster;
}

// Asking uses up the permission: the first call for a key returns true and marks it, and later
// calls return false.
bool Settings::OneShot(const std::string& key) {
  if (CustomPrefs::GetInt(key, 0) != 0) return false;
  CustomPrefs::SetInt(key, 1);
  return true;
}

bool Settings::CanShowRateUs() { return OneShot("CanShowRateUs"); }
bool Settings::CanShowTournamentPanel() { return OneShot("CanShowTournament"); }

void Settings::ResetTournament() {
  CustomPrefs::SetInt("TournamentState", 0);
  CustomPrefs::SetInt("TournamentProgress", 0);
}

int Settings::TournamentProgress() { return CustomPrefs::GetInt("TournamentProgress", 0); }
int Settings::TournamentState() { return CustomPrefs::GetInt("TournamentState", 0); }

// The fifth win sets state 3, while earlier wins leave the state unchanged. A loss sets state 1
// with up to two wins and state 2 from three on. The win count stays until ResetTournament.
void Settings::TournamentProgress(bool isWin) {
  int progress = TournamentProgress();
  if (isWin) {
    int next = bt::Mathf::SaturatingAdd(progress, 1);
    CustomPrefs::SetInt("TournamentProgress", next);
    if (next >= 5) TournamentState(3);
  } else {
    TournamentState(progress <= 2 ? 1 : 2);
  }
}

// States outside 0 to 4 are stored as the nearest bound, so 7 becomes 4.
void Settings::TournamentState(int state) { CustomPrefs::SetInt("TournamentState", std::clamp(state, 0, 4)); }

}  // namespace Orbitra
