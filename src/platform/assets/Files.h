// Whole files read and written as bytes, for files the game keeps outside the assets folder
// (replays, settings, the window's place, certificates). Only a regular file is read, and only
// up to a size limit: a device, a FIFO or a folder in a file's place is refused, never waited on
// or read without end. A write goes to a temporary file beside the target and is renamed over
// it, so a reader never sees half a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bt {

/// Largest file read unless a caller says otherwise [bytes].
inline constexpr size_t kMaxFileBytes = 64u << 20;

/// The file's bytes; nothing, with `error` naming the file and why, when it is missing, is not
/// a regular file (a symbolic link counts as what it points to) or is larger than `maxBytes`.
std::optional<std::string> ReadFileBytes(const std::string& path, std::string* error,
                                         size_t maxBytes = kMaxFileBytes);
/// Writes `bytes` to `path` in full or not at all; false with `error` when it cannot.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace bt
