// The window as the player left it: size, place on the desktop and fullscreen, kept between runs
// in window.cfg of the user's config folder ($XDG_CONFIG_HOME/beamtown, else
// ~/.config/beamtown), apart from the game's preference store.
//   WindowSettings settings;
//   RestoreWindowPlacement(WindowPlacementPath(), settings, /*keepSize=*/sizeGivenOnCommandLine);
//   ... play ...
//   SaveWindowPlacement(WindowPlacementPath(), window.Placement());
// The file is "key=value" lines (width, height, x, y, fullscreen), written to a temporary file
// and renamed over the old one, so a crash leaves the previous file or the new one whole.
#pragma once

#include <optional>
#include <string>

namespace bt {

struct WindowSettings;

struct WindowPlacement {
  /// Size of the window when not fullscreen [units: screen points, limit: 64 .. 8192].
  int width = 1280;
  int height = 720;
  /// Top-left corner on the desktop [units: screen points]; none: centred.
  bool hasPosition = false;
  int x = 0;
  int y = 0;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;
};

/// window.cfg in the user's config folder.
std::string WindowPlacementPath();

std::string WindowPlacementText(const WindowPlacement& placement);
/// Parses the file's text; nothing (with `why`) when a line is not one of ours or a value is
/// out of range.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, std::string* why);

/// Applies the remembered placement to `settings`. No file changes nothing; a damaged one is
/// ignored with a log line. With `keepSize` (the size was asked for) only the place is taken.
/// Returns whether a placement was applied.
bool RestoreWindowPlacement(const std::string& path, WindowSettings& settings, bool keepSize);
/// Writes the placement atomically, creating the folder; false (with a log line) on a fault.
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement);

}  // namespace bt
