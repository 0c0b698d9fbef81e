/*
 * Finds the assets root once, at construction, and serves files, existence checks and folder
 * listings below it. Reads and listings first pass the relative path through IsInside, which
 * judges its text piece by piece with IsPlainName; only then does Path join it to the root.
 * Failures come back as empty results, with ReadText also filling the caller's error string.
 */
#include "platform/assets/Assets.h"

#include "platform/process/Process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bt {

namespace fs = std::filesystem;

std::string Assets::DefaultRoot() {
#ifdef BEAMTOWN_ASSETS_FROM_BINARY
  // An installed game: the assets of its own prefix, wherever the prefix was put.
  if (const std::string exe = Process::ExecutablePath(); !exe.empty()) {
    const fs::path installed = (fs::path(exe).parent_path() / BEAMTOWN_ASSETS_FROM_BINARY).lexically_normal();
    std::error_code ec;
    // Without a "data" folder there, or on a file system error, control falls through to the
    // fallbacks below.
    if (fs::is_directory(installed / "data", ec)) return installed.string();
  }
#endif
#ifdef BEAMTOWN_DEFAULT_ASSETS
  return BEAMTOWN_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

Assets::Assets(Engine& engine) : EngineService(engine), m_root(DefaultRoot()) {}

bool Assets::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 keeps the NUL in the search set; without it the string would end after the
  // backslash.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// "anim/a.json" is tested as "anim" and "a.json"; a leading, doubled or trailing slash yields an
// empty piece and is refused, as is an empty path.
bool Assets::IsInside(const std::string& relative) {
  size_t start = 0;
  while (true) {
    size_t slash = relative.find('/', start);
    if (!IsPlainName(relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
      return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

std::string Assets::Path(const std::string& relative) const { return (fs::path(m_root) / relative).string(); }

bool Assets::Exists(const std::string& relative) const {
  std::error_code ec;
  return IsInside(relative) && fs::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Assets::ReadText(const std::string& relative, std::string* error) const {
  // A folder opens as a stream on Linux and reads as empty: only a regular file counts.
  if (!IsInside(relative)) {
    if (error) *error = "\"" + relative + "\" is not a path inside the assets folder";
    return std::nullopt;
  }
  std::ifstream in;
  if (Exists(relative)) in.open(Path(relative), std::ios::binary);
  std::stringstream text;
  // An empty file sets the fail bit on text, not on in, so it still returns an empty string
  // instead of an error.
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    if (error) *error = "cannot read " + Path(relative);
    return std::nullopt;
  }
  return text.str();
}

std::vector<std::string> Assets::List(const std::string& relativeFolder) const {
  std::vector<std::string> out;
  if (!IsInside(relativeFolder)) return out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(Path(relativeFolder), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) out.push_back(it->path().filename().string());
  // Directory iteration order is unspecified, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace bt
