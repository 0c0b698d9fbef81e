// Text forms of the shared enumerations: analytics sends enumeration values by name.
#include "data/BoosterKinds.h"
#include "core/GameState.h"
#include "core/MissionType.h"
#include "core/GameUIState.h"

// The switch has no default label, so compilers that check enum switches can warn when a new state
// lacks a name.
const char* ToString(GameState state) {
  switch (state) {
    case GameState::Load: return "Load";
    case GameState::Ready: return "Ready";
    case GameState::Start: return "Start";
    case GameState::End: return "End";
    case GameState::Restart: return "Restart";
  }
  // Reached only by a value outside the cases, such as one cast from an unknown integer.
  return "?";
}

const char* ToString(GameUIState state) {
  switch (state) {
    case GameUIState::menu: return "menu";
    case GameUIState::shop: return "shop";
    case GameUIState::settings: return "settings";
    case GameUIState::game: return "game";
    case GameUIState::endgame: return "endgame";
    case GameUIState::chestroom: return "chestroom";
    case GameUIState::back: return "back";
    case GameUIState::next: return "next";
    case GameUIState::fade: return "fade";
  }
  return "?";
}

// Takes the name from the booster table by position, so the rows of kBoosterKinds must stay in the
// order of the BonusType values.
const char* ToString(BonusType type) {
  // The unsigned cast turns a negative value into a huge index, so the single upper bound check
  // covers both ends.
  auto row = static_cast<size_t>(type);
  return row < kBoosterKinds.size() ? kBoosterKinds[row].Name : "?";
}

// Each text repeats its enumerator's spelling exactly. Changing a string here changes the name
// that analytics receives.
const char* ToString(MissionType type) {
  switch (type) {
    case MissionType::kidnape_humans: return "kidnape_humans";
    case MissionType::kidnape_buidings: return "kidnape_buidings";
    case MissionType::kidnape_players: return "kidnape_players";
    case MissionType::kidnape_gems: return "kidnape_gems";
    case MissionType::laser_destroy: return "laser_destroy";
    case MissionType::booster_speed: return "booster_speed";
    case MissionType::booster_grow: return "booster_grow";
    case MissionType::chest_open: return "chest_open";
    case MissionType::play_games: return "play_games";
    case MissionType::move_distance: return "move_distance";
    case MissionType::place_first: return "place_first";
  }
  return "?";
}
