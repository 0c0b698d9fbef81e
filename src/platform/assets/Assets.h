// Where authored content is read from: the assets folder (the built-in one, or --assets DIR).
// The game only reads there; what it writes goes to the player's data and config folders.
// Text resources and data assets are loaded by path relative to it; a path that could leave
// the folder (absolute, "..", a NUL) is refused by every read, so names taken from data files
// cannot open other files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace bt {

class Assets : public EngineService {
 public:
  explicit Assets(Engine& engine);
  const std::string& Root() const { return m_root; }
  void SetRoot(std::string root) { m_root = std::move(root); }
  /// A name that stays in its folder: not empty, not "." or "..", no '/', '\\' or NUL.
  static bool IsPlainName(const std::string& name);
  /// A relative path below the assets folder made of plain names joined by '/'.
  static bool IsInside(const std::string& relative);

  /// The full path of a file below the assets folder (callers check IsInside first).
  std::string Path(const std::string& relative) const;
  /// A regular file at a path inside the assets folder.
  bool Exists(const std::string& relative) const;
  /// The file's text, or nothing (with `error` naming the path) if it cannot be read or the
  /// path is not inside the assets folder.
  std::optional<std::string> ReadText(const std::string& relative, std::string* error = nullptr) const;
  /// Names of the files directly in a folder below the assets folder, sorted (none for a
  /// path outside it).
  std::vector<std::string> List(const std::string& relativeFolder) const;

  /// The built-in assets folder: share/beamtown of the prefix the executable is installed in
  /// (found from the executable's own path, so a moved prefix still finds it), else the
  /// folder compiled in (the checkout's assets, for a game run from its build folder).
  static std::string DefaultRoot();

 private:
  std::string m_root;
};

}  // namespace bt
