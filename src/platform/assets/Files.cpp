/*
 * Reads a whole file into a string, and replaces a file by writing its new content beside it and
 * renaming.
 */
#include "platform/assets/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bt {

std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = "cannot read " + path + " (no such file)";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  if (in.is_open()) bytes << in.rdbuf();
  // An empty file passes, since only `bytes` is marked failed when nothing is inserted, and yields
  // an empty string.
  if (!in.is_open() || in.bad()) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return bytes.str();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  const std::string temporary = path + ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out.is_open()) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors still hidden by buffering, such as a full disk, while
    // the old target is untouched.
    if (!out.is_open() || !out.flush()) {
      if (error) *error = "cannot write " + path;
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    if (error) *error = "cannot write " + path + " (" + ec.message() + ")";
    // Reusing ec is fine because its message has already been copied into the error.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace bt
