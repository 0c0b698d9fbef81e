/*
 * Turns a window's size, corner and fullscreen flag into key=value text and back, and moves that
 * text to and from disk. Reading is all or nothing: the bytes are read, then parsed, and the
 * settings are touched only after both succeed. Saving builds the text, writes it to a temporary
 * neighbour and renames that over the real name. Writer and parser share the key names and must
 * change together, since the parser refuses a key it does not know.
 */
#include "platform/window/WindowPlacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/Files.h"
#include "platform/core/Log.h"
#include "platform/core/TextParse.h"
#include "platform/window/Window.h"

namespace bt {

namespace {

constexpr int kMinSide = 64, kMaxSide = 8192;
// Far beyond any desktop: a larger corner is not a place but a damaged number.
constexpr int kMaxCoordinate = 65536;

std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  int value = 0;
  // Both limits are allowed values: a side of 64 passes and 63 does not.
  if (!ParseWhole(text, value) || value < lo || value > hi) return std::nullopt;
  return value;
}

// Writes and flushes the text to disk before the rename, so the new name never points at a
// file still in the page cache only.
bool WriteDurably(const std::string& path, const std::string& text, std::string* why) {
  // O_TRUNC empties a temporary file left by an earlier run, so old bytes cannot trail a shorter
  // new text.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = "cannot create " + path;
    return false;
  }
  size_t written = 0;
  // write may take fewer bytes than asked, so each pass goes on from the count so far. A result of
  // 0 or below ends the loop, and the length check after it turns that into a failure.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) *why = "cannot write " + path;
  return ok;
}

}  // namespace

std::string WindowPlacementPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string dir;
  // An empty variable counts as unset. With neither set, the folder is relative to the working
  // directory.
  if (xdg && *xdg) dir = std::string(xdg) + "/beamtown";
  else if (home && *home) dir = std::string(home) + "/.config/beamtown";
  else dir = "beamtown";
  return dir + "/window.cfg";
}

std::string WindowPlacementText(const WindowPlacement& p) {
  std::ostringstream out;
  out << "# The Beamtown window as it was left; rewritten at every exit.\n"
      << "width=" << p.width << "\nheight=" << p.height << '\n';
  // The corner is written as a pair or not at all, the only two forms the parser accepts.
  if (p.hasPosition) out << "x=" << p.x << "\ny=" << p.y << '\n';
  out << "fullscreen=" << (p.fullscreen ? 1 : 0) << '\n';
  return out.str();
}

// `why` must point to a string: every refusal writes through it unchecked.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text, std::string* why) {
  std::map<std::string, int> values;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // A line without '=' becomes the key as a whole, only to be refused just below.
    const std::string key = eq == std::string::npos ? line : Trim(line.substr(0, eq));
    const bool side = key == "width" || key == "height";
    const bool corner = key == "x" || key == "y";
    // A repeated key is refused too, even with the same value, so no line silently overrides
    // another.
    if (eq == std::string::npos || !(side || corner || key == "fullscreen") || values.count(key)) {
      *why = "line " + std::to_string(number) + " is not a setting of the window";
      return std::nullopt;
    }
    // For example, x=-200 is accepted because a corner may be negative, while fullscreen=2 is
    // refused.
    const auto value = side     ? WholeNumber(Trim(line.substr(eq + 1)), kMinSide, kMaxSide)
                       : corner ? WholeNumber(Trim(line.substr(eq + 1)), -kMaxCoordinate, kMaxCoordinate)
                                : WholeNumber(Trim(line.substr(eq + 1)), 0, 1);
    if (!value) {
      *why = "line " + std::to_string(number) + ": " + key + " is out of range or not a whole number";
      return std::nullopt;
    }
    values[key] = *value;
  }
  if (!values.count("width") || !values.count("height")) {
    *why = "the size is missing";
    return std::nullopt;
  }
  // A map's count is 0 or 1, so unequal counts mean exactly one of the pair is there.
  if (values.count("x") != values.count("y")) {
    *why = "the place has only one of x and y";
    return std::nullopt;
  }
  WindowPlacement p;
  p.width = values["width"];
  p.height = values["height"];
  p.hasPosition = values.count("x") > 0;
  p.x = p.hasPosition ? values["x"] : 0;
  p.y = p.hasPosition ? values["y"] : 0;
  // Without a fullscreen line the window counts as windowed.
  p.fullscreen = values.count("fullscreen") && values["fullscreen"] == 1;
  return p;
}

bool RestoreWindowPlacement(const std::string& path, WindowSettings& settings, bool keepSize) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  // The file is ours and a few lines long; anything else in its place is refused.
  constexpr size_t kMaxPlacementBytes = 64u << 10;
  std::string why;
  const std::optional<std::string> text = ReadFileBytes(path, &why, kMaxPlacementBytes);
  std::optional<WindowPlacement> p;
  if (text) p = ParseWindowPlacement(*text, &why);
  if (!p) {
    Log::Warning("window: ignoring the damaged window settings {} ({}); the window opens as asked", path, why);
    return false;
  }
  // The line says what the window takes: with a size asked for, only the place is the old one.
  if (keepSize)
    Log::Info("window: {}x{} as asked{}, placed as it was left ({})", settings.width, settings.height,
              p->hasPosition ? "" : " (centred)", path);
  else
    Log::Info("window: {}x{}{} as it was left ({})", p->width, p->height, p->fullscreen ? ", fullscreen," : "", path);
  if (!keepSize) {
    settings.width = p->width;
    settings.height = p->height;
    // The saved flag can only switch fullscreen on; a caller that already asked for it keeps it.
    settings.fullscreen = settings.fullscreen || p->fullscreen;
  }
  // A file without a corner clears a position already in the settings.
  settings.hasPosition = p->hasPosition;
  settings.x = p->x;
  settings.y = p->y;
  return true;
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  // A bare file name has no parent to create. A failure here is not reported by itself; it
  // surfaces when the temporary file cannot be opened.
  if (!folder.empty()) fs::create_directories(folder, ec);
  // Being in the same folder keeps the rename within one directory, where it replaces the old file
  // in one step.
  const std::string temp = path + ".tmp";
  std::string why;
  if (!WriteDurably(temp, WindowPlacementText(placement), &why)) {
    Log::Warning("window: the window settings are not kept ({})", why);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    // Logged before the removal, which reuses `ec` and would overwrite the reason.
    Log::Warning("window: the window settings cannot be moved to {}: {}", path, ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace bt
