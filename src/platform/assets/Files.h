// Whole files read and written as bytes, for files the game keeps outside the assets folder
// (replays). A write goes to a temporary file beside the target and is renamed over it, so a
// reader never sees half a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bt {

/// The file's bytes; nothing, with `error` naming the file, when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error);
/// Writes `bytes` to `path` in full or not at all; false with `error` when it cannot.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace bt
