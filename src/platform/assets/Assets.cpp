#include "platform/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bt {

namespace fs = std::filesystem;

std::string Assets::DefaultRoot() {
#ifdef BEAMTOWN_DEFAULT_ASSETS
  return BEAMTOWN_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

Assets::Assets(Engine& engine) : EngineService(engine), m_root(DefaultRoot()) {}

std::string Assets::Path(const std::string& relative) const { return (fs::path(m_root) / relative).string(); }

bool Assets::Exists(const std::string& relative) const {
  std::error_code ec;
  return fs::is_regular_file(Path(relative), ec);
}

std::optional<std::string> Assets::ReadText(const std::string& relative, std::string* error) const {
  // A folder opens as a stream on Linux and reads as empty: only a regular file counts.
  std::ifstream in;
  if (Exists(relative)) in.open(Path(relative), std::ios::binary);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    if (error) *error = "cannot read " + Path(relative);
    return std::nullopt;
  }
  return text.str();
}

std::vector<std::string> Assets::List(const std::string& relativeFolder) const {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(Path(relativeFolder), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file()) out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace bt
