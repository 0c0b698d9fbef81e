// The screens and windows a player has been shown since the round's last report line, each
// named once, in the order first shown. The screen switches note every screen they show;
// windows opened over a screen note themselves with one call:
//   ScreensVisited::Note("missions");
// The list is kept by the UI root (it lives across reloads); without one nothing is noted.
#pragma once

#include <string>
#include <vector>

namespace ScreensVisited {
/// Adds `name` unless it is already listed.
void Note(const std::string& name);
/// The names noted since the last Clear.
std::vector<std::string> Names();
void Clear();
/// The name a screen of the UI root's list is reported by; "" for the fade between rounds.
const char* ScreenName(int index);
}  // namespace ScreensVisited
