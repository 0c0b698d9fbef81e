// Where authored content is read from: the assets folder (the built-in one, or --assets DIR).
// Text resources and data assets are loaded by path relative to it.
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
  /// The full path of a file below the assets folder.
  std::string Path(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  /// The file's text, or nothing (with `error` naming the path) if it cannot be read.
  std::optional<std::string> ReadText(const std::string& relative, std::string* error = nullptr) const;
  /// Names of the files directly in a folder below the assets folder, sorted.
  std::vector<std::string> List(const std::string& relativeFolder) const;

  /// The built-in assets folder of this build.
  static std::string DefaultRoot();

 private:
  std::string m_root;
};

}  // namespace bt
