// The player's basic state in the preference store: first-start defaults, opened skins, gems,
// keys towards the next chest, rounds started, the tournament's state and progress, the sound
// and vibration switches, and a few one-shot questions of the menus. Every operation reads or
// writes the store at once; nothing is cached except `HasKey`.
#pragma once

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/core/Behaviour.h"

class StoreItemsDatabase;

namespace Orbitra {

/// The opened flags of every skin, by catalogue group; stored as compact JSON in "SavedSkins".
struct Save {
  std::vector<bool> OpenedStandartSkins;
  std::vector<bool> OpenedInChestSkins;
  std::vector<bool> OpenedRanksSkins;

  /// {"OpenedStandartSkins":[...],"OpenedInChestSkins":[...],"OpenedRanksSkins":[...]}
  std::string ToJson() const;
  /// Nothing unless the text is an object with the three members, each an array of booleans.
  static bool FromJson(const std::string& text, Save* out);
};

class Settings : public bt::Behaviour {
 public:
  /// `allPlates` is the skin catalogue (the progression manager's); it must outlive this.
  explicit Settings(StoreItemsDatabase* allPlates = nullptr) : AllPlates(allPlates) {}

  static Settings* Instance() { return s_instance; }

  /// A chest visit is due: a set of three keys is complete.
  bool HasKey = true;
  StoreItemsDatabase* AllPlates = nullptr;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  bool Sound();
  void ChangeSound();
  bool Vibration();
  void ChangeVibration();
  int Gems();
  void Gems(int count);
  /// Keys that make a chest visit due.
  static constexpr int kKeysForChest = 3;
  int Keys();
  void Keys(int count);
  int LevelStarts();
  bool CanShowMenuUI();
  bool CanShowRandomBoostButton();
  bool CanShowRateUs();
  bool CanShowTournamentPanel();
  int GameMode() { return 1; }
  void ResetTournament();
  int TournamentProgress();
  int TournamentState();
  void TournamentProgress(bool isWin);
  void TournamentState(int state);
  void SaveSkins();

 private:
  /// A skin of the catalogue opened: reported, then the open flags saved.
  void SkinOpened(const std::string& name, const std::string& unlock);
  bool Switch(const PrefKeys::IntKey& key);
  void Toggle(const PrefKeys::IntKey& key);
  bool OneShot(const PrefKeys::IntKey& key);
  void FirstStartSave();
  void LoadSkins();

  static inline Settings* s_instance = nullptr;
};

}  // namespace Orbitra
