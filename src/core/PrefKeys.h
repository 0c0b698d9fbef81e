// Every key of the preference store in one table: its name, its type and what a read gives
// while it is absent. Readers and writers name a key only through this table
// (`CustomPrefs::Get(PrefKeys::Gems)`); the CTest `cli.pref_keys` fails on a key written as a
// text anywhere else under src/. A reader that needs another answer for an absent key says so
// at the call (`CustomPrefs::Get(key, fallback)`) with its reason.
#pragma once

#include <limits>

namespace PrefKeys {

/// An int; a stored value outside Min..Max (a damaged or edited store) reads as the nearest
/// bound, so a counter the game adds to never starts negative or past what it counts to.
struct IntKey {
  const char* Name;
  int Absent;
  int Min = std::numeric_limits<int>::min();
  int Max = std::numeric_limits<int>::max();
};

struct TextKey {
  const char* Name;
  const char* Absent;
};

/// A date and time kept as the decimal text of its 64-bit form; absent: no time.
struct DateTimeKey {
  const char* Name;
};

// Player state (Settings).
inline constexpr IntKey FirstStart{"FirstStart", 0};  ///< 1 once the first-start defaults are written
inline constexpr TextKey SelectedUFO{"SelectedUFO", ""};  ///< the skin the player flies
inline constexpr TextKey SavedSkins{"SavedSkins", ""};  ///< opened flags of every skin, JSON of Orbitra::Save
inline constexpr IntKey Sound{"Sound", 1};  ///< 0/1; written as 1 when first asked
inline constexpr IntKey Vibration{"Vibration", 1};  ///< 0/1; written as 1 when first asked
inline constexpr IntKey Keys{"Keys", 1, 0, 2};  ///< 0..2 keys towards the next chest (first start writes 0)
inline constexpr IntKey Gems{"Gems", 0, 0};  ///< gem balance
inline constexpr IntKey LevelStarts{"LevelStarts", 0, 0};  ///< rounds started, ever
inline constexpr IntKey CanShowRateUs{"CanShowRateUs", 0};  ///< 0/1: the rate-us prompt had its chance
inline constexpr IntKey CanShowTournament{"CanShowTournament", 0};  ///< 0/1: the tournament panel opened once
inline constexpr IntKey TournamentState{"TournamentState", 0, 0, 4};  ///< 0..4, see Settings::TournamentState
inline constexpr IntKey TournamentProgress{"TournamentProgress", 0, 0, 5};  ///< tournament rounds won, 0..5
inline constexpr TextKey TournamentsTime{"TournamentsTime", ""};  ///< when the tournament resets; absent: now

// Progression (GameManager).
inline constexpr IntKey PlayerLevel{"PlayerLevel", 0, 0};  ///< rank level; absent: a new player
inline constexpr IntKey PlayerXP{"PlayerXP", 0, 0};  ///< XP within the level
inline constexpr IntKey Difficulty{"Difficulty", 0, 0};  ///< row of the bot difficulty table
inline constexpr IntKey TryCountOnMap{"TryCountOnMap", 0, 0};  ///< rounds since the newest map opened
inline constexpr IntKey GameMode{"GameMode", 0};  ///< the mode switch's position; never read back

// Menus, shop, chests.
inline constexpr TextKey PlayerName{"PlayerName", "Player"};  ///< the player's display name
inline constexpr TextKey Language{"Language", ""};  ///< the language chosen in settings (a table column's name); absent: the device's
inline constexpr IntKey PlayerSkin{"PlayerSkin", 0};  ///< selected plate of the shop's picker
inline constexpr IntKey FirstChest{"FirstChest", 0};  ///< 0/1: the first chest's reward was given
inline constexpr TextKey ShowedInterTime{"ShowedInterTime", ""};  ///< when the last interstitial showed

// Missions.
inline constexpr TextKey MissionTime{"MissionTime", ""};  ///< when the mission set was drawn
inline constexpr TextKey SavedMissions{"SavedMissions", ""};  ///< the missions and their progress
inline constexpr IntKey IsBestRewardGetted{"IsBestRewardGetted", 0};  ///< 0/1: the all-missions reward was taken

// Advertising and remote settings.
inline constexpr DateTimeKey InterstitialLimitDatetime{"Interstitial_Limit_Datetime"};  ///< next interstitial, earliest
inline constexpr IntKey DelayBetweenAdsInSeconds{"DelayBetweenAdsInSeconds", 50};
inline constexpr IntKey LevelForRateUs{"LevelForRateUs", 5};
inline constexpr IntKey StartAdsFromLevelStarts{"StartAdsFromLevelStarts", 0};
inline constexpr TextKey Revive{"Revive", "False"};  ///< "True"/"False": the revive offer switch
inline constexpr TextKey FixedData{"FixedData", ""};  ///< the first remote configuration document
inline constexpr TextKey ABTest{"ABTest", ""};  ///< remote configuration test group

// Web requests (HTTPSender).
inline constexpr TextKey Storage{"storage", ""};  ///< queue of unsent requests, JSON
inline constexpr TextKey StorageUnreadable{"storage_unreadable", ""};  ///< a queue that did not parse, kept aside

}  // namespace PrefKeys
